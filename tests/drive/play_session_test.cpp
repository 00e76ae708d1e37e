#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drive/drive_suite.h"
#include "drive/game_steps.h"

namespace zorvik::testing {
namespace {

using engine::Json;

// Two cells holding heroes of the same level, if any.
std::optional<std::pair<size_t, size_t>> EqualHeroes(const std::vector<int>& levels) {
  for (size_t a = 0; a < levels.size(); ++a)
    for (size_t b = a + 1; b < levels.size(); ++b)
      if (levels[a] > 0 && levels[a] == levels[b]) return std::pair{a, b};
  return std::nullopt;
}

size_t HeroCount(const Json& record) {
  auto levels = HeroLevels(record);
  return static_cast<size_t>(std::count_if(levels.begin(), levels.end(), [](int l) { return l; }));
}

class PlaySession : public DriveSuite {
 protected:
  void SetUp() override {
    Drive = Launch();
    ASSERT_TRUE(EnterGame(*Drive));
    PlayGuide(*Drive);
    ASSERT_EQ(Drive->Player()["InGuide"], false);
  }
  std::unique_ptr<DriveClient> Drive;
};

TEST_F(PlaySession, BuyingMergingAndSellingHeroes) {
  Json player = Drive->Player();
  int energy = player["Energy"];
  size_t heroes = HeroCount(player);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Drive->Click("BuyBtn")["hit"], true);
    Drive->Frames(1);
  }
  player = Drive->Player();
  EXPECT_EQ(player["Energy"], energy - 5);
  EXPECT_EQ(HeroCount(player), heroes + 5);

  auto levels = HeroLevels(player);
  auto pair = EqualHeroes(levels);
  ASSERT_TRUE(pair);
  auto [from, to] = *pair;
  int level = levels[to];
  EXPECT_EQ(Drive->Drag(CellPath(from), CellPath(to))["hit"], true);
  Drive->Advance(1);  // the merge takes a moment
  levels = HeroLevels(Drive->Player());
  EXPECT_EQ(levels[from], 0);
  EXPECT_EQ(levels[to], level + 1);
  bool labelShows = false;
  for (auto& [path, text] : Drive->Texts(CellPath(to)))
    labelShows = labelShows || text == std::to_string(level + 1);
  EXPECT_TRUE(labelShows);
  while (DismissPopUp(*Drive)) Drive->Advance(3);  // a merge may pay or reward

  // A hero dropped on the sell zone, which shows only while a hero is dragged, sells for its
  // level.
  size_t sold = static_cast<size_t>(std::find(levels.begin(), levels.end(), 1) - levels.begin());
  ASSERT_LT(sold, levels.size());
  Drive->Advance(1);
  EXPECT_FALSE(Drive->Shown("SellObj"));
  EXPECT_EQ(Drive->Drag(CellPath(sold), "SellObj")["hit"], true);
  Drive->Frames(1);
  ASSERT_EQ(Drive->CurrentView(), "ui_getmoney");
  EXPECT_EQ(Drive->Texts("ui_getmoney/Panel/MoneyCount").at(0).second, "1");
  int64_t money = Drive->Player()["Money"];
  Drive->Click("ui_getmoney/Panel/GetBtn");
  Drive->Frames(1);
  EXPECT_EQ(Drive->CurrentView(), "ui_reward");
  player = Drive->Player();
  EXPECT_EQ(HeroLevels(player)[sold], 0);
  EXPECT_GE(player["Money"].get<int64_t>(), money + 1);

  // Buying into a full grid is refused with a message box.
  Drive->Advance(3);
  while (DismissPopUp(*Drive)) Drive->Advance(3);
  Drive->Tips();
  for (size_t free = 12 - HeroCount(Drive->Player()); free > 0; --free) {
    Drive->Click("BuyBtn");
    Drive->Frames(1);
  }
  EXPECT_EQ(HeroCount(Drive->Player()), 12u);
  Drive->Click("BuyBtn");
  Drive->Frames(1);
  EXPECT_EQ(Drive->CurrentView(), "ui_tipsView");
  Json tips = Drive->Tips();
  ASSERT_EQ(tips["messages"].size(), 1u);
  EXPECT_EQ(tips["messages"][0], Drive->Texts("ui_tipsView/Panel/DesLabel").at(0).second);
}

// The battle runs by itself: kills pay, won levels raise the stage and the fifth level of a
// block brings a boss whose defeat leaves a boss red pocket.
TEST_F(PlaySession, FightingThroughABossLevel) {
  for (int i = 0; i < 5; ++i) {
    Drive->Click("BuyBtn");
    Drive->Frames(1);
  }
  Drive->HostCalls();
  bool bossSeen = false, alarmSeen = false;
  ASSERT_TRUE(PlayUntil(
      *Drive,
      [&](const Json& player) {
        if (player["GameLevel"] == 5) {
          alarmSeen = alarmSeen || Drive->Shown("Battlefield/Effects/BossComingFx");
          bossSeen = bossSeen || Drive->Shown("Battlefield/EnemyContent/Boss");
        }
        return player["GameLevel"] == 6;
      },
      150));
  EXPECT_TRUE(alarmSeen);
  EXPECT_TRUE(bossSeen);

  Json player = Drive->Player();
  EXPECT_GT(player["Money"].get<int64_t>(), 0);
  EXPECT_TRUE(Called(Drive->HostCalls(), "getRedPocket"));  // every kill pays
  ASSERT_EQ(player["BossRedPocketList"].size(), 1u);
  Drive->Frames(1);
  EXPECT_EQ(Drive->Texts("MainPage/Stage").at(0).second, "第2关 1/5");
  EXPECT_EQ(Drive->Texts("MainPage/BossRedPocketBtn/BossRedPocketBg").at(0).second, "1");
}

}  // namespace
}  // namespace zorvik::testing
