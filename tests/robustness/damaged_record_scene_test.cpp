/*
 * Starts and plays the main scene on a stored record whose values were damaged but whose structure
 * was kept. The sample is turned into JSON, damaged in place and stored encrypted under the player
 * key before DataManager initialises and the scene loads. Each seed then drives the same few taps
 * and drags.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"
#include "game/rules/records/cryption.h"
#include "robustness/mutator.h"
#include "support/main_scene_fixture.h"

namespace zorvik::testing {
namespace {

// A record that still reads, but whose numbers are out of every range the game makes itself:
// an old build's, a hand edit's or a cheat's. The main scene starts and plays on it.
class OutOfRangeRecordTest : public MainSceneTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  // Recursion reaches the leaves and edits them in place, so member names and array lengths stay.
  // About one number in three and one string in four are hit; booleans and nulls are left alone.
  static void DamageNumbers(engine::Json& json, Mutator& mutator) {
    static const engine::Json extremes[] = {-1,     0,   -2147483647 - 1, 2147483647, 99999,
                                            -99999, 1e30};
    if (json.is_number()) {
      if (mutator.Below(3) == 0) json = extremes[mutator.Below(std::size(extremes))];
    } else if (json.is_string()) {
      if (mutator.Below(4) == 0) json = mutator.DamageBytes(json.get<std::string>());
    } else if (json.is_structured()) {
      for (auto& element : json) DamageNumbers(element, mutator);
    }
  }
};

TEST_P(OutOfRangeRecordTest, TheMainSceneStartsAndPlays) {
  Mutator mutator(GetParam());
  PlayerData sample = Player();
  sample.IsNewPlayer = false;
  sample.InGuide = false;
  sample.GuideStep = -1;
  sample.Level = 5;
  sample.Energy = 20;
  // Levels come out as 1, 2, 3, 3, 2, so before damage cells 2 and 5 hold equal levels and cells 0
  // and 1 differ; the drags below use both pairs.
  for (int cell : {0, 1, 2, 5, 7})
    sample.ItemDatas.push_back({cell, {cell, ItemType::Item, 1 + cell % 3, 0}});
  sample.BossRedPocketList = {1, 2, 3};
  engine::Json json = *engine::ParseJson(engine::ToJson(sample));
  DamageNumbers(json, mutator);
  std::string text = engine::DumpJson(json);
  SCOPED_TRACE(text);
  store->SetString(DataManager::PlayerKey, Cryption(ZORVIK_SAVE_KEY).ConductEncryption(text));

  DataManager::Instance()->Init();
  engine.Scenes().Load("main");
  engine.Step(Frame);
  for (int round = 0; round < 3; ++round) {
    // Damage may leave a button or cell out of the scene, so each gesture is made only when its
    // objects are found.
    if (Find("GridTopCanvas/BuyBtn")) Tap("GridTopCanvas/BuyBtn");
    if (Find(CellPath(0)) && Find(CellPath(1))) Drag(CellPath(0), CellPath(1));
    if (Find(CellPath(2)) && Find(CellPath(5))) Drag(CellPath(2), CellPath(5));
    Run(3);
    if (UIManager::Instance() && !CurrentView().empty()) UIManager::Instance()->CloseUI();
  }
  Run(20);
  EXPECT_EQ(engine.Scenes().Active().Name(), "main");
  EXPECT_TRUE(StoredRecord());
}

INSTANTIATE_TEST_SUITE_P(Seeds, OutOfRangeRecordTest, ::testing::Range(101u, 131u));

}  // namespace
}  // namespace zorvik::testing
