#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/drive_suite.h"
#include "drive/game_steps.h"

namespace zorvik::testing {
namespace {

using engine::Json;

struct Relaunch {
  const char* name;
  const char* clock;  // of the second launch
  bool newDay;
};

class Restart : public DriveSuite, public ::testing::WithParamInterface<Relaunch> {};

// A first day of play, then the game is closed and launched again on the same phone: the record
// resumes where it was, and a launch on a later day also starts that day afresh.
TEST_P(Restart, ResumesTheRecord) {
  auto drive = Launch();
  ASSERT_TRUE(EnterGame(*drive));
  PlayGuide(*drive);
  for (int i = 0; i < 3; ++i) {
    drive->Click("BuyBtn");
    drive->Frames(1);
  }
  // The red pocket floating over the battlefield comes once a minute; a player takes it.
  ASSERT_TRUE(PlayUntil(
      *drive, [&](const Json&) { return drive->Shown("FlyReward"); }, 90));
  drive->Click("FlyReward");
  drive->Frames(1);
  ASSERT_TRUE(PlayUntil(
      *drive, [&](const Json&) { return drive->CurrentView().empty(); }, 20));
  Json first = drive->Player();
  ASSERT_EQ(first["FlyRedPocketDailyCount"], 1);
  ASSERT_GT(first["GameLevel"].get<int>(), 1);
  EXPECT_EQ(drive->Quit(), 0);

  drive = Launch(GetParam().clock);
  ASSERT_TRUE(EnterGame(*drive));
  Json again = drive->Player();
  EXPECT_EQ(again["IsNewPlayer"], false);
  for (const char* kept : {"GUID", "GameLevel", "Level", "Money", "ItemDatas", "InGuide"})
    EXPECT_EQ(again[kept], first[kept]) << kept;
  EXPECT_FALSE(drive->Shown("Guide"));
  auto levels = HeroLevels(first);
  for (size_t cell = 0; cell < levels.size(); ++cell) {
    auto labels = drive->Texts(CellPath(cell));
    EXPECT_EQ(labels.empty() ? 0 : std::stoi(labels[0].second), levels[cell]) << "cell " << cell;
  }
  drive->Advance(1);
  // Energy came back while the game was closed.
  EXPECT_EQ(drive->Texts("MainPage/Energy").at(0).second, "50/50");

  Json sevenDays = again["SevenGoalDatas"];
  if (GetParam().newDay) {
    EXPECT_TRUE(again["LoginDateTime"].get<std::string>().starts_with("2026-12-24"));
    EXPECT_EQ(again["FlyRedPocketDailyCount"], 0);
    EXPECT_LT(again["TodayOnlineTime"].get<double>(), first["TodayOnlineTime"].get<double>());
    EXPECT_EQ(sevenDays["LastDay"], 2);
  } else {
    EXPECT_EQ(again["LoginDateTime"], first["LoginDateTime"]);
    EXPECT_EQ(again["FlyRedPocketDailyCount"], 1);
    EXPECT_GE(again["TodayOnlineTime"].get<double>(), first["TodayOnlineTime"].get<double>());
    EXPECT_EQ(sevenDays["LastDay"], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Drive, Restart,
                         ::testing::Values(Relaunch{"SameDay", "2026-12-23 10:30:00", false},
                                           Relaunch{"NextDay", "2026-12-24 09:00:00", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvik::testing
