/*
 * Stores damaged player and public records, launches the data manager on them and checks that a
 * usable record results. MutateRecord makes seeded damage and the later tests use hand-made
 * extremes, but all go through LoadAndCheck. That helper works out for itself whether the stored
 * text is readable, so a case need not say which outcome it expects. Damage applied before Seal
 * reaches the JSON, while damage applied after it reaches the encrypted text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"
#include "engine/settings_store.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/data_manager.h"
#include "robustness/mutator.h"
#include "support/data_fixture.h"

namespace zorvik::testing {
namespace {

// The stored records, damaged in every way a disk, an old build or a hand edit can damage them,
// loaded as the game loads them at start.
class DamagedRecordTest : public DataTest {
 protected:
  std::string Seal(const std::string& json) {
    return Cryption(ZORVIK_SAVE_KEY).ConductEncryption(json);
  }

  // Stores `stored` under `key`, launches, and checks the sound outcome: a readable record is
  // used, an unreadable one is kept under the backup key, and a readable record is saved back.
  template <class Record>
  void LoadAndCheck(std::string_view key, const std::string& stored, const std::string& label) {
    SCOPED_TRACE(label);
    store->SetString(key, stored);
    std::string backup = std::string(key) + std::string(DataManager::CorruptSuffix);
    DataManager* manager = Launch();
    ASSERT_NE(manager->PlayerData(), nullptr);
    ASSERT_NE(manager->PublicData(), nullptr);

    // Readability is judged by the same two steps a record needs: decrypting, then converting to
    // the record type. Empty stored text counts as no record, so no backup is expected for it.
    auto json = stored.empty() ? std::nullopt : manager->decrypt(stored);
    bool readable = json && engine::FromJson<Record>(*json);
    if (!stored.empty() && !readable) {
      // The backup must equal the stored text byte for byte, still encrypted, not a repaired or
      // decoded form.
      EXPECT_EQ(store->GetString(backup), stored);
    }
    // Whatever was stored, the key itself must now hold a record that decrypts and converts.
    auto saved = manager->decrypt(store->GetString(key));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(engine::FromJson<Record>(*saved)) << *saved;
    // Cases share one store, so a backup left here could let a later case pass without writing its
    // own.
    store->DeleteKey(backup);
  }

  template <class Record>
  void MutateRecord(std::string_view key, const Record& sample, uint32_t seed) {
    Mutator mutator(seed);
    std::string good = engine::ToJson(sample);
    auto document = engine::ParseJson(good);
    ASSERT_TRUE(document);
    // Of the 40 rounds, 10 damage the encrypted text, 10 the JSON text and 20 the shape, as
    // remainders 2 and 3 both fall to the default branch. Some damage leaves the record readable,
    // and LoadAndCheck accepts that too.
    for (int round = 0; round < 40; ++round) {
      std::string label = "seed " + std::to_string(seed) + " round " + std::to_string(round);
      switch (round % 4) {
        case 0:
          LoadAndCheck<Record>(key, mutator.DamageBytes(Seal(good)), label + " base64");
          break;
        case 1:
          LoadAndCheck<Record>(key, Seal(mutator.DamageBytes(good)), label + " text");
          break;
        default:
          LoadAndCheck<Record>(key, Seal(engine::DumpJson(mutator.DamageShape(*document))),
                               label + " shape");
          break;
      }
      // A failed ASSERT in LoadAndCheck returns only from that helper, so the caller has to stop
      // the loop itself.
      if (HasFatalFailure()) return;
    }
  }
};

TEST_F(DamagedRecordTest, PlayerRecordSurvivesDamage) {
  PlayerData sample = PlayerData::CreatePlayerData();
  sample.ItemDatas.push_back({3, {3, ItemType::Item, 4, 0}});
  for (uint32_t seed : {1u, 2u, 3u}) MutateRecord(DataManager::PlayerKey, sample, seed);
}

TEST_F(DamagedRecordTest, PublicRecordSurvivesDamage) {
  for (uint32_t seed : {4u, 5u})
    MutateRecord(DataManager::PublicKey, PublicData::CreatePublicData(), seed);
}

TEST_F(DamagedRecordTest, ExtremeTextsAreKeptAsideAndANewRecordStarts) {
  struct Case {
    const char* Label;
    std::string Json;
  };
  // The last case passes its length, 11, because a string built from the literal alone would end
  // at the nul byte and lose the closing brace.
  const Case cases[] = {
      {"deep nesting", Mutator::DeepText(200000)},
      {"deep nesting in an unknown member",
       R"({"Level":3,"Extra":)" + Mutator::DeepText(200000) + "}"},
      {"deep nesting in a known member", R"({"ItemDatas":)" + Mutator::DeepText(200000) + "}"},
      {"huge number", R"({"Level":1e999999})"},
      {"integer past 64 bits", R"({"Money":123456789012345678901234567890})"},
      {"wrong type", R"({"Level":"three"})"},
      {"array for record", "[1,2,3]"},
      {"not UTF-8", "{\"NickName\":\"\xff\xfe\"}"},
      {"empty text", ""},
      {"nul bytes", std::string("{\"Level\":\0}", 11)},
  };
  for (const Case& entry : cases) {
    LoadAndCheck<PlayerData>(DataManager::PlayerKey, Seal(entry.Json), entry.Label);
    if (HasFatalFailure()) return;
  }
  // These two texts skip Seal, so they test the decrypting step and not the JSON reader.
  LoadAndCheck<PlayerData>(DataManager::PlayerKey, "@@not base64@@", "not base64");
  LoadAndCheck<PlayerData>(DataManager::PlayerKey, "QUJD", "too short for the cipher");
}

TEST_F(DamagedRecordTest, HugeArraysLoadOrAreKeptAside) {
  std::string items = "[";
  // Each of the 200000 items is well-formed JSON with out-of-range values, so size is tested along
  // with content. Loading the list and setting it aside are both accepted. The comma is left out
  // before item 0 only.
  for (int index = 0; index < 200000; ++index)
    items +=
        (index ? "," : "") + std::string(R"({"index":-5,"itemData":{"ItemType":9,"Level":-3}})");
  items += "]";
  LoadAndCheck<PlayerData>(DataManager::PlayerKey, Seal(R"({"ItemDatas":)" + items + "}"),
                           "huge item list");
}

}  // namespace
}  // namespace zorvik::testing
