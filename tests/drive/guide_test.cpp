#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "drive/drive_suite.h"
#include "drive/game_steps.h"

namespace zorvik::testing {
namespace {

using engine::Json;
using Labels = std::vector<std::pair<std::string, std::string>>;

std::string Bubble(DriveClient& drive) {
  for (auto& [path, text] : drive.Texts("Guide/Dialog"))
    if (path.ends_with("DialogText")) return text;
  return "";
}

std::vector<int> GuideSteps(const Json& calls) {
  std::vector<int> steps;
  for (const Json& call : calls)
    if (call["method"] == "guide") steps.push_back(call["args"][0].get<int>());
  return steps;
}

class Guide : public DriveSuite {};

// The guide walks a new player through buying and merging, survives a restart halfway and
// leaves a level-2 hero in the real grid.
TEST_F(Guide, PlayedToItsEndAcrossARestart) {
  auto drive = Launch();
  ASSERT_TRUE(EnterGame(*drive));
  std::vector<std::string> bubbles = {Bubble(*drive)};
  int energy = drive->Player()["Energy"];

  drive->Click("Guide/BuyButton");
  drive->Frames(2);
  EXPECT_EQ(drive->Texts("Guide/MergeItem1"),
            Labels({{"Guide/MergeItem1/LevelObj/LevelLabel", "1"}}));
  bubbles.push_back(Bubble(*drive));
  drive->Click("Guide/BuyButton");
  drive->Frames(2);
  EXPECT_TRUE(drive->Shown("Guide/MergeItem2"));
  EXPECT_FALSE(drive->Shown("Guide/BuyButton"));
  bubbles.push_back(Bubble(*drive));
  EXPECT_EQ(drive->Player()["Energy"], energy);  // the guide's heroes are free
  EXPECT_EQ(GuideSteps(drive->HostCalls()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(drive->Quit(), 0);

  drive = Launch("2026-12-23 10:05:00");
  ASSERT_TRUE(EnterGame(*drive));
  EXPECT_TRUE(drive->Shown("Guide/MergeItem1"));  // back at the merge, both heroes in place
  EXPECT_TRUE(drive->Shown("Guide/MergeItem2"));
  EXPECT_EQ(Bubble(*drive), bubbles.back());

  EXPECT_EQ(drive->Drag("Guide/MergeItem1", "Guide/MergeItem2")["hit"], true);
  drive->Frames(2);
  bubbles.push_back(Bubble(*drive));
  EXPECT_FALSE(drive->Shown("Guide/MergeItem1"));
  EXPECT_TRUE(drive->Shown("Guide/DrawButton"));
  Json player = drive->Player();
  EXPECT_EQ(HeroLevels(player), (std::vector<int>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(player["Level"], 2);

  drive->Click("Guide/DrawButton");
  drive->Frames(2);
  EXPECT_FALSE(drive->Shown("Guide"));
  EXPECT_EQ(drive->CurrentView(), "ui_withdraw");
  EXPECT_TRUE(DismissPopUp(*drive));
  // The sign-in view of a returning player waited for the guide to end.
  drive->Frames(1);
  EXPECT_EQ(drive->CurrentView(), "ui_sign");
  DismissEntryViews(*drive);  // the sign-in view, then the roulette
  EXPECT_EQ(drive->CurrentView(), "");
  EXPECT_EQ(GuideSteps(drive->HostCalls()), (std::vector<int>{3, 4}));
  EXPECT_EQ(drive->Player()["InGuide"], false);
  for (size_t i = 1; i < bubbles.size(); ++i) {
    EXPECT_FALSE(bubbles[i].empty());
    EXPECT_NE(bubbles[i], bubbles[i - 1]) << "step " << i + 1;
  }

  // The real grid is the player's now: its buy button spends energy.
  energy = drive->Player()["Energy"];
  EXPECT_EQ(drive->Click("BuyBtn")["hit"], true);
  drive->Frames(1);
  player = drive->Player();
  EXPECT_GT(HeroLevels(player)[0], 0);
  EXPECT_EQ(player["Energy"], energy - 1);
  EXPECT_EQ(drive->Quit(), 0);

  drive = Launch("2026-12-23 10:10:00");
  ASSERT_TRUE(EnterGame(*drive));
  EXPECT_FALSE(drive->Shown("Guide"));  // a finished guide never comes back
}

}  // namespace
}  // namespace zorvik::testing
