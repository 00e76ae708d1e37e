/*
 * Checks the roulette's spin allowance, which is renewed when the clock enters another period of
 * the day, and the choice of spins that need a video. The player's record is created at 11:00, in
 * the midnight period, and tests move the virtual clock to cross the boundaries. Tests of the
 * settings use records of their own instead, made after the table is changed.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"

using namespace zorvik;

namespace {

class RouletteTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    SetNow(2024, 3, 10, 11);
    manager = Launch();
  }
  RouletteData& Roulette() { return manager->PlayerData()->RouletteData; }
  DataManager* manager = nullptr;
};

TEST(RoulettePeriods, StartAtMidnightNoonAndSix) {
  struct Case {
    int hour, start;
  };
  for (auto [hour, start] :
       {Case{0, 0}, Case{11, 0}, Case{12, 12}, Case{17, 12}, Case{18, 18}, Case{23, 18}})
    EXPECT_EQ(RouletteData::PeriodStartHour(hour), start) << hour;
}

TEST_F(RouletteTest, ANewRecordStartsInTheCurrentPeriod) {
  SetNow(2024, 3, 10, 19, 30);
  EXPECT_EQ(RouletteData().LastResetHour, 18);
  EXPECT_EQ(Roulette().LastResetHour, 0);
  EXPECT_EQ(Roulette().LeaveCount(), 5);
}

// TodayCount is set back to 5 after each row, so a row just before a boundary shows 0 left and the
// row on it shows 5.
TEST_F(RouletteTest, SpinsComeBackAtNoonSixAndMidnight) {
  struct Case {
    int day, hour, minute, second;
    int left;
  };
  Roulette().TodayCount = 5;
  for (auto [day, hour, minute, second, left] :
       {Case{10, 11, 59, 59, 0}, Case{10, 12, 0, 0, 5}, Case{10, 17, 59, 59, 0},
        Case{10, 18, 0, 0, 5}, Case{10, 23, 59, 59, 0}, Case{11, 0, 0, 0, 5}}) {
    SetNow(2024, 3, day, hour, minute, second);
    Roulette().CheckReset();
    EXPECT_EQ(Roulette().LeaveCount(), left) << day << " " << hour << ":" << minute;
    Roulette().TodayCount = 5;  // every spin of the period used
  }
}

TEST_F(RouletteTest, PeriodResetIsSaved) {
  Roulette().TodayCount = 5;
  manager->SavePlayerData();
  SetNow(2024, 3, 10, 12, 30);
  // Asking for the spins left performs the reset and saves it. The relaunch therefore finds 0, not
  // the 5 saved earlier or the unsaved 4.
  EXPECT_EQ(Roulette().LeaveCount(), 5);
  Roulette().TodayCount = 4;  // not saved
  EXPECT_EQ(Launch()->PlayerData()->RouletteData.TodayCount, 0);
}

// The record keeps only the period's start hour, not its day. 13:00 and 14:00 the next day both
// give 12, so nothing is restored until 18:00 gives a different hour.
TEST_F(RouletteTest, SamePeriodHourOfALaterDayRestoresNothing) {
  SetNow(2024, 3, 10, 13);
  Roulette().CheckReset();
  Roulette().TodayCount = 5;
  manager->SavePlayerData();

  SetNow(2024, 3, 11, 14);  // closed in between: no check saw the midnight or the next noon
  manager = Launch();
  EXPECT_EQ(Roulette().LeaveCount(), 0);
  SetNow(2024, 3, 11, 18);
  EXPECT_EQ(Roulette().LeaveCount(), 5);
  EXPECT_EQ(Launch()->PlayerData()->RouletteData.LastResetHour, 18);
}

TEST_F(RouletteTest, WithoutSettingsFiveSpinsAndTheFourthNeedsAVideo) {
  ReplaceTable("Config", "[]");
  RouletteData roulette;
  std::vector<bool> needsVideo;
  for (int spun = 0; spun < 5; ++spun) {
    roulette.TodayCount = spun;
    // The question is about the coming spin, TodayCount + 1, so the true value at index 3 is the
    // fourth spin.
    needsVideo.push_back(roulette.IsAdRoulette());
  }
  EXPECT_EQ(needsVideo, (std::vector<bool>{false, false, false, true, false}));
  roulette.TodayCount = 0;
  EXPECT_EQ(roulette.LeaveCount(), 5);
}

TEST_F(RouletteTest, VideoSpinListFromTheSettings) {
  // The unreadable entry is logged and skipped, leaving spins 1 and 3.
  SetConfig({{"RouletteAdCountList", "1,x,3"}, {"RouletteCount", "3"}});
  engine::LogCapture log;
  RouletteData roulette;
  std::vector<bool> needsVideo;
  for (int spun = 0; spun < 3; ++spun) {
    roulette.TodayCount = spun;
    needsVideo.push_back(roulette.IsAdRoulette());
  }
  EXPECT_EQ(needsVideo, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(log.Count("RouletteAdCountList"), 1);  // read once
  roulette.TodayCount = 1;
  EXPECT_EQ(roulette.LeaveCount(), 2);

  SetConfig({{"RouletteAdCountList", "1, 3"}});  // blanks around the entries are allowed
  // A new record is needed because the first one keeps the list it has already read.
  RouletteData spaced;
  spaced.TodayCount = 2;
  EXPECT_TRUE(spaced.IsAdRoulette());
}

}  // namespace
