/*
 * Exercises how DataManager loads, repairs, updates and saves the player and public records in a
 * key-value store. The usual path is to put a record into the store, call Launch, and then compare
 * the record in memory with the JSON decrypted from the store. Expected times are worked out from
 * the fixture's Start, and a test that needs time to pass moves the virtual clock or steps the
 * engine. Launching twice in one test stands for closing and reopening the game, because the store
 * is kept between the two.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/json.h"
#include "engine/log.h"
#include "game/rules/records/cryption.h"
#include "game/rules/tables/config.h"
#include "support/data_fixture.h"

using namespace zorvik;
using zorvik::engine::DateTime;
using zorvik::engine::LogCapture;
using zorvik::engine::Prefs;

namespace {

class DataManagerTest : public zorvik::testing::DataTest {
 protected:
  // Decrypts with the save key, so the tests can compare plain JSON. Text that cannot be decrypted
  // comes back empty and then fails the comparison.
  std::string StoredJson(std::string_view key) {
    return Cryption(ZORVIK_SAVE_KEY).ConductDecrypt(store->GetString(key));
  }
};

TEST_F(DataManagerTest, FirstLaunchCreatesAndStoresBothRecords) {
  DataManager* data = Launch();
  ASSERT_NE(data->PlayerData(), nullptr);
  ASSERT_NE(data->PublicData(), nullptr);
  EXPECT_TRUE(data->PlayerData()->IsNewPlayer);
  EXPECT_EQ(data->PlayerData()->EndTime, Start.Ticks);
  // Comparing the complete JSON also proves the order of steps: a field changed after the record
  // was stored would make the two texts differ.
  EXPECT_EQ(StoredJson(DataManager::PlayerKey), engine::ToJson(*data->PlayerData()));
  EXPECT_EQ(StoredJson(DataManager::PublicKey), engine::ToJson(*data->PublicData()));
  EXPECT_EQ(data->PublicData()->BonusRandomSeed, 2020);
}

TEST_F(DataManagerTest, SavedJsonKeepsTheDeclarationOrder) {
  Launch();
  auto json = engine::ParseJson(StoredJson(DataManager::PlayerKey));
  ASSERT_TRUE(json);
  std::vector<std::string> members;
  for (auto& [name, value] : json->items()) members.push_back(name);
  // The names are compared as an ordered list, so adding, removing, renaming or moving a member of
  // the record fails here and this list has to change with it.
  std::vector<std::string> expected = {"IsNewPlayer",
                                       "PlayerLevel",
                                       "Level",
                                       "GameLevel",
                                       "Exp",
                                       "Id",
                                       "NickName",
                                       "HeadName",
                                       "Money",
                                       "Energy",
                                       "TodayOnlineTime",
                                       "TotalOnlineTime",
                                       "LoginDateTime",
                                       "TodayEnergyCount",
                                       "DailyFLBtnCountDown",
                                       "WithDrawVideoDataList",
                                       "SevenGoalDatas",
                                       "TaskData",
                                       "RouletteData",
                                       "OnlineRewardData",
                                       "LevelUpRewardData",
                                       "ItemDatas",
                                       "SignData",
                                       "WithDrawData",
                                       "WinPhoneData",
                                       "InGuide",
                                       "GuideStep",
                                       "GUID",
                                       "BindWeChat",
                                       "TotalADCount",
                                       "OpenId",
                                       "UserId",
                                       "EndTime",
                                       "PigLevel",
                                       "PigExp",
                                       "AdCoin",
                                       "FlyRedPocketDailyCount",
                                       "FlyRedPocketTime",
                                       "BossRedPocketList"};
  EXPECT_EQ(members, expected);
  std::vector<std::string> withDraw;
  for (auto& [name, value] : (*json)["WithDrawData"].items()) withDraw.push_back(name);
  EXPECT_EQ(withDraw,
            (std::vector<std::string>{"WithDrawList", "WithDrawLastSignTime", "WithDrawSignCount",
                                      "RedPocketRecordList", "NewPlayerDataList"}));
  // EndTime is a tick count. Written as a floating-point number it could lose its last digits, so
  // it must stay an integer in the JSON.
  EXPECT_TRUE((*json)["EndTime"].is_number_integer());
}

// The first launch stores the flag as true. The second launch finds a record, clears the flag and
// writes the record back, so the stored copy changes as well as the one in memory.
TEST_F(DataManagerTest, RecordSavedInItsFirstRunLoadsAsNotNew) {
  Launch();
  EXPECT_NE(StoredJson(DataManager::PlayerKey).find(R"("IsNewPlayer":true)"), std::string::npos);
  DataManager* data = Launch();
  EXPECT_FALSE(data->PlayerData()->IsNewPlayer);
  EXPECT_NE(StoredJson(DataManager::PlayerKey).find(R"("IsNewPlayer":false)"), std::string::npos);
}

TEST_F(DataManagerTest, LoadKeepsEveryStoredField) {
  PlayerData player = PlayerData::CreatePlayerData();
  // Larger than a 32-bit integer can hold, so a narrowing anywhere between saving and loading
  // would show.
  player.Money = 123456789012;
  player.NickName = "游客4242";
  player.ItemDatas.push_back({3, {3, ItemType::Item, 7, 0}});
  player.BossRedPocketList = {120, 340};
  // Zero switches off the offline refill, which would otherwise change Energy and spoil the
  // comparison below.
  player.EndTime = 0;
  StoreRecord(player);
  DataManager* data = Launch();
  // A load on the same day may change just these two fields of this record: the new-player flag is
  // cleared and EndTime is stamped with the current time. Anything else that differs is lost or
  // altered data.
  PlayerData expected = player;
  expected.IsNewPlayer = false;
  expected.EndTime = Start.Ticks;
  EXPECT_EQ(engine::ToJson(*data->PlayerData()), engine::ToJson(expected));
}

struct EnergyCase {
  const char* name;
  int64_t endTimeOffsetTicks;  // from now; INT64_MIN stands for an EndTime of 0
  int32_t storedEnergy;
  int32_t loadedEnergy;
};

class OfflineEnergyTest : public DataManagerTest,
                          public ::testing::WithParamInterface<EnergyCase> {};

// The time away is cut to whole seconds, then divided by the 60-second period. 179 seconds give 2
// points, so 20 becomes 22; 59.5 seconds count as 59 and give none. A day would give 1440 points,
// but the result stops at 50. The cap also pulls a stored 70 down to 50 once at least one full
// second has passed; with less time, a clock set back or no EndTime, the 70 stays.
TEST_P(OfflineEnergyTest, RefillsOnePointPerPeriodAndCapsOnlyAfterTimePassed) {
  const EnergyCase& c = GetParam();
  PlayerData player = PlayerData::CreatePlayerData();
  player.Energy = c.storedEnergy;
  // A positive offset puts EndTime before Start, as if the player had been away that long. A
  // negative one puts it in the future, as after the device clock was turned back.
  player.EndTime = c.endTimeOffsetTicks == INT64_MIN ? 0 : Start.Ticks - c.endTimeOffsetTicks;
  StoreRecord(player);
  EXPECT_EQ(Launch()->PlayerData()->Energy, c.loadedEnergy);
}

constexpr int64_t Second = engine::TicksPerSecond;
// CreateEnergyTime 60, MaxEnergy 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineEnergyTest,
    ::testing::Values(EnergyCase{"FiftyNineSecondsNoGainButCapped", 59 * Second, 70, 50},
                      EnergyCase{"FractionOfASecondIsCutOff", 59 * Second + Second / 2, 20, 20},
                      EnergyCase{"TwoPeriods", 120 * Second, 20, 22},
                      EnergyCase{"PartPeriodCutDown", 179 * Second, 20, 22},
                      EnergyCase{"LongAbsenceStopsAtCap", 86400 * Second, 20, 50},
                      EnergyCase{"UnderOneSecondNotCapped", Second - 1, 70, 70},
                      EnergyCase{"ClockTurnedBackNotCapped", -3600 * Second, 70, 70},
                      EnergyCase{"EndTimeZeroNotCapped", INT64_MIN, 70, 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, MissingEnergyKeyFailsTheLoadAndKeepsTheStoredRecord) {
  PlayerData player = PlayerData::CreatePlayerData();
  // An hour away makes the refill necessary, so the load has to read the period from the Config
  // table.
  player.EndTime = Start.Ticks - 3600 * Second;
  StoreRecord(player);
  std::string stored = store->GetString(DataManager::PlayerKey);
  // Leaves a Config table with MaxEnergy but without CreateEnergyTime, the period the refill
  // divides by.
  TableManager::RefreshTbl("Config", R"([{"key":"MaxEnergy","value":"50"}])");
  // The manager is built by hand and not through Launch, so the expected exception can come from
  // LoadPlayerData alone and not from the setup.
  auto* object = engine::GameObject::Create("data");
  auto* data = object->AddComponent<DataManager>();
  EXPECT_THROW(data->LoadPlayerData(), KeyNotFoundError);
  // The exception must leave before anything is saved. A half-updated record written here would
  // replace the player's good one.
  EXPECT_EQ(store->GetString(DataManager::PlayerKey), stored);
}

struct CorruptCase {
  const char* name;
  std::string stored;
};

class CorruptRecordTest : public DataManagerTest,
                          public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecordTest, IsKeptAsideAndANewRecordStarts) {
  // Both records follow the same rule, so each key is damaged in turn. The store is kept between
  // the passes.
  for (std::string_view key : {DataManager::PlayerKey, DataManager::PublicKey}) {
    store->SetString(key, GetParam().stored);
    LogCapture log;
    DataManager* data = Launch();
    std::string backup = std::string(key) + ".corrupt";
    EXPECT_EQ(store->GetString(backup), GetParam().stored) << key;
    EXPECT_TRUE(log.Contains("kept as " + backup)) << key;
    // In the second pass the player record repaired by the first one loads normally and is no
    // longer new, so this check belongs to the first pass.
    if (key == DataManager::PlayerKey) {
      EXPECT_TRUE(data->PlayerData()->IsNewPlayer);
    }
    std::string json = key == DataManager::PlayerKey ? engine::ToJson(*data->PlayerData())
                                                     : engine::ToJson(*data->PublicData());
    // After the repair the main key must hold the fresh record in readable form, or the next
    // launch would find the damage again.
    EXPECT_EQ(StoredJson(key), json) << key;
    store->DeleteKey(backup);
  }
}

// The cases break one layer after another: the Base64 text, the cipher blocks, the key, the JSON
// syntax, the types of the members and the type of the root value. They share one outcome, so a
// reader that checks just the outer layers fails the later cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptRecordTest,
    ::testing::Values(
        CorruptCase{"NotBase64", "this is not Base64!"},
        CorruptCase{"NotCipherText", "YWJjZGVmZ2hpamtsbW5vcHE="},
        CorruptCase{
            "OtherKey",
            Cryption("0123456789abcdef0123456789abcdef").ConductEncryption(R"({"Money":5})")},
        CorruptCase{"NotJson", Cryption(ZORVIK_SAVE_KEY).ConductEncryption("{\"Money\":")},
        CorruptCase{
            "WrongShape",
            Cryption(ZORVIK_SAVE_KEY).ConductEncryption(R"({"Money":"lots","BonusData":7})")},
        CorruptCase{"NotAnObject", Cryption(ZORVIK_SAVE_KEY).ConductEncryption("[1,2]")}),
    [](const auto& info) { return std::string(info.param.name); });

// A backup may be the last copy of a player's progress. When the plain .corrupt name is taken, the
// newer text goes to a name with a number, here .corrupt.2.
TEST_F(DataManagerTest, EarlierBackupIsNotOverwrittenByALaterOne) {
  store->SetString("Player_Zorvik.corrupt", "first damage");
  store->SetString(DataManager::PlayerKey, "second damage");
  Launch();
  EXPECT_EQ(store->GetString("Player_Zorvik.corrupt"), "first damage");
  EXPECT_EQ(store->GetString("Player_Zorvik.corrupt.2"), "second damage");
}

// A readable object with gaps is a valid record, unlike the corrupt cases: no backup is made and
// the player is not new. Energy ends at 0 and not at a new player's amount, and since EndTime is
// missing too and reads as 0, no refill raises it.
TEST_F(DataManagerTest, MissingMembersKeepZeroAndUnknownOnesAreIgnored) {
  store->SetString(
      DataManager::PlayerKey,
      Cryption(ZORVIK_SAVE_KEY).ConductEncryption(R"({"Money":77,"Fancy":1,"PlayerLevel":4})"));
  DataManager* data = Launch();
  EXPECT_FALSE(data->PlayerData()->IsNewPlayer);
  EXPECT_EQ(data->PlayerData()->Money, 77);
  EXPECT_EQ(data->PlayerData()->PlayerLevel, 4);
  EXPECT_EQ(data->PlayerData()->Energy, 0);
  EXPECT_EQ(store->HasKey("Player_Zorvik.corrupt"), false);
}

TEST_F(DataManagerTest, VersionFallsBackToTheHostUntilStored) {
  DataManager* data = Launch();
  EXPECT_EQ(data->Version(), 37);
  data->SetVersion(5);
  EXPECT_EQ(data->Version(), 5);
  EXPECT_EQ(store->GetInt(DataManager::VersionKey), 5);
  // Once a version is stored, a later change of the host's value has no effect, so the answer
  // stays 5 and does not become 40.
  host.Version = 40;
  EXPECT_EQ(data->Version(), 5);
}

TEST_F(DataManagerTest, AdCoolDownResetsFromTheTableOrToThreeSeconds) {
  DataManager* data = Launch();
  data->ResetADCDTime();
  EXPECT_FLOAT_EQ(data->ADCDTimes(), 3);
  // The table is replaced after the launch, so the second reset shows that the value is read at
  // the time of the call and not kept from loading.
  TableManager::RefreshTbl("Config", R"([{"key":"ADCD","value":"8"}])");
  data->ResetADCDTime();
  EXPECT_FLOAT_EQ(data->ADCDTimes(), 8);
}

TEST_F(DataManagerTest, EveryFrameAdvancesTheClocksAndTheCoolDownWithoutAFloor) {
  DataManager* data = Launch();
  data->SetADCDTimes(1);
  data->PlayerData()->DailyFLBtnCountDown = 0.75f;
  // Four steps of half a second make 2 seconds. The cool-down runs from 1 to -1 with no stop at
  // zero, while the button countdown goes 0.75, 0.25, -0.25 and then stands still. The online
  // clocks simply add up to 2.
  for (int frame = 0; frame < 4; ++frame) engine.Step(0.5);
  PlayerData& player = *data->PlayerData();
  EXPECT_NEAR(data->ADCDTimes(), -1, 1e-5);
  EXPECT_NEAR(player.TodayOnlineTime, 2, 1e-5);
  EXPECT_NEAR(player.TotalOnlineTime, 2, 1e-5);
  EXPECT_NEAR(player.FlyRedPocketTime, 2, 1e-5);
  EXPECT_NEAR(player.OnlineRewardData.OnlineTime, 2, 1e-5);
  EXPECT_NEAR(player.SignData.OnlineTime, 2, 1e-5);
  EXPECT_NEAR(player.DailyFLBtnCountDown, -0.25, 1e-5);  // stops after it first goes below 0
}

TEST_F(DataManagerTest, SyncAdCountStoresTheServersCounters) {
  DataManager* data = Launch();
  data->SyncAdCount(12, 34);
  // The test itself does not save, so finding the counters in the store shows that SyncAdCount
  // writes the record on its own.
  auto stored = engine::FromJson<PlayerData>(StoredJson(DataManager::PlayerKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->AdCoin, 12);
  EXPECT_EQ(stored->TotalADCount, 34);
}

TEST_F(DataManagerTest, SaveStampsTheCurrentTime) {
  DataManager* data = Launch();
  // Moves the clock on after the launch, so a stamp left over from loading would be 90 seconds too
  // old and would fail both checks below. The next load measures the offline refill from this
  // stamp.
  engine::Clock::SetVirtual(Start.AddSeconds(90));
  ASSERT_TRUE(data->SavePlayerData());
  EXPECT_EQ(data->PlayerData()->EndTime, Start.AddSeconds(90).Ticks);
  auto stored = engine::FromJson<PlayerData>(StoredJson(DataManager::PlayerKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->EndTime, Start.AddSeconds(90).Ticks);
}

}  // namespace
