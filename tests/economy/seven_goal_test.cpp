/*
 * Checks a seven-day goal event from its first launch to its end: the day count, progress per goal
 * type and day, claim status, red point, countdown and lookups in the tables behind it. The
 * fixture fixes the clock at 10 March 2024, 10:00 before it launches, which makes March 10 day 1
 * and March 16 day 7. Tests then move the clock with SetNow and call the event record in the
 * player data directly. The later tests swap the goal table under saved records and launch again
 * to see what survives.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/rules/activities/seven_goal_item_content.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/tables/seven_goal_tbl.h"
#include "game/rules/tables/seven_goal_withdraw_item_tbl.h"

using namespace zorvik;

namespace {

class SevenGoalTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The clock has to be set before the launch, because the event counts its days from it; a
    // later date here would shift each expected day below.
    SetNow(2024, 3, 10, 10);
    player = Launch()->PlayerData();
  }
  SevenGoalData& Seven() { return player->SevenGoalDatas; }
  PlayerData* player = nullptr;
};

TEST_F(SevenGoalTest, EventCoversSevenCalendarDays) {
  struct Case {
    int day, hour, minute, second;
    int eventDay;
  };
  // Days change at midnight, not 24 hours after the start: March 11 00:00:00 is only 14 hours
  // after the 10:00 launch and already counts as day 2.
  for (auto [day, hour, minute, second, eventDay] :
       {Case{10, 23, 59, 59, 1}, Case{11, 0, 0, 0, 2}, Case{16, 23, 59, 59, 7}}) {
    SetNow(2024, 3, day, hour, minute, second);
    EXPECT_EQ(Seven().NowDay(), eventDay) << "March " << day;
    EXPECT_EQ(Seven().LastDay, eventDay);
    EXPECT_FALSE(Seven().IsEnd);
  }
  SetNow(2024, 3, 17);
  EXPECT_EQ(Seven().NowDay(), -1);
  EXPECT_TRUE(Seven().IsEnd);
  // March 12 would be day 3 of a running event, so only the stored end can keep this progress out.
  SetNow(2024, 3, 12);  // over for good, even with the clock turned back
  Seven().AddTaskProgress(SevenGoalType::Roulette, 1);
  EXPECT_EQ(Seven().GetTaskProgress(SevenGoalType::Roulette, 1), 0);
}

TEST_F(SevenGoalTest, ProgressReachesTodayAndEarlierDaysOnly) {
  // March 11 is day 2, so one step counts for the goals of days 1 and 2 and leaves days 3 to 7 at
  // zero.
  SetNow(2024, 3, 11, 8);
  Seven().AddTaskProgress(SevenGoalType::Roulette, 1);
  EXPECT_EQ(Seven().GetTaskProgress(SevenGoalType::Roulette, 1), 1);
  EXPECT_EQ(Seven().GetTaskProgress(SevenGoalType::Roulette, 2), 1);
  for (int day = 3; day <= 7; ++day)
    EXPECT_EQ(Seven().GetTaskProgress(SevenGoalType::Roulette, day), 0) << day;

  // A new highest hero level counts on every day of the event.
  std::vector<int32_t> before;
  // Growth is compared instead of absolute values, since a MaxLevel goal can begin with the hero
  // level already reached.
  for (int day = 1; day <= 7; ++day)
    before.push_back(Seven().GetTaskProgress(SevenGoalType::MaxLevel, day));
  Seven().AddTaskProgress(SevenGoalType::MaxLevel, 1);
  for (int day = 1; day <= 7; ++day)
    EXPECT_EQ(Seven().GetTaskProgress(SevenGoalType::MaxLevel, day), before[day - 1] + 1) << day;
}

TEST_F(SevenGoalTest, ReachingTheTargetMakesTheGoalClaimable) {
  SevenGoalItemData* goal = Seven().GetByDayType(SevenGoalType::Roulette, 1);
  ASSERT_NE(goal, nullptr);
  // The steps below rest on this target: 2 of 3 stays in progress, and 2 more make 4, which passes
  // it.
  ASSERT_EQ(goal->MaxProgress, 3);
  Seven().AddTaskProgress(SevenGoalType::Roulette, 2);
  EXPECT_EQ(goal->Status, SevenGoalItemData::InProgress);
  Seven().AddTaskProgress(SevenGoalType::Roulette, 2);
  EXPECT_EQ(goal->Status, SevenGoalItemData::Reached);
  EXPECT_EQ(goal->CurrentProgress, 4);  // not capped in the record
  // Day 8 has no goals: the record lookup gives null, while the progress lookup reads as 0.
  EXPECT_EQ(Seven().GetByDayType(SevenGoalType::Roulette, 8), nullptr);
  EXPECT_EQ(Seven().GetTaskProgress(SevenGoalType::Roulette, 8), 0);
}

TEST_F(SevenGoalTest, ARedPointForAReachedGoalOnlyWhileTheEventRuns) {
  struct Case {
    int day;
    bool reached, red;
  };
  for (auto [day, reached, red] : {Case{10, true, true}, Case{16, true, true},
                                   Case{17, true, false}, Case{12, false, false}}) {
    SetNow(2024, 3, day);
    // The cases share one record, so the status is written both ways; the false result for March
    // 12 also shows that no other goal raises the point.
    Seven().Goals.front().Status =
        reached ? SevenGoalItemData::Reached : SevenGoalItemData::InProgress;
    EXPECT_EQ(Seven().HasRedPoint(), red) << "March " << day;
    EXPECT_FALSE(Seven().IsEnd);  // asking changes nothing
  }
}

TEST_F(SevenGoalTest, CountDownToTheEndOfTheSeventhDay) {
  // The countdown runs to the midnight after March 16: 604800 seconds for seven days less the
  // 36000 already gone at 10:00 leaves 568800.
  EXPECT_EQ(Seven().CountDownTime(), 7 * 86400 - 10 * 3600);
  SetNow(2024, 3, 16, 23, 59);
  EXPECT_EQ(Seven().CountDownTime(), 60);
}

TEST_F(SevenGoalTest, WithdrawEntriesById) {
  const auto& rows = TableManager::GetTable<SevenGoalWithDrawItemTbl>()->list;
  ASSERT_FALSE(rows.empty());
  WithDrawInfo* info = Seven().GetWithDrawInfo(rows[0].id);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Status, 0);
  EXPECT_EQ(Seven().GetWithDrawInfo(rows[0].id + 100), nullptr);
  const auto* table = TableManager::GetTable<SevenGoalWithDrawItemTbl>();
  // Comparing addresses shows that the lookup hands out the table's own row and not a copy.
  EXPECT_EQ(table->GetWithDrawItem(rows[0].id), &rows[0]);
  EXPECT_EQ(table->GetWithDrawItem(rows[0].id + 100), nullptr);
}

TEST_F(SevenGoalTest, TableRowsByDayAndType) {
  const auto* table = TableManager::GetTable<SevenGoalTbl>();
  auto dayTwo = table->GetSevenGoalItemByDay(2);
  ASSERT_EQ(dayTwo.size(), 5u);
  // The result holds pointers to the table's rows, so rising addresses mean rising positions in
  // the table.
  for (size_t i = 1; i < dayTwo.size(); ++i) EXPECT_LT(dayTwo[i - 1], dayTwo[i]);  // table order
  for (const auto* row : dayTwo) EXPECT_EQ(row->day, 2);
  const SevenGoalConfig* row = table->GetSevenGoalItemByDayType(2, SevenGoalType::Roulette);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->maxProgress, 5);
  EXPECT_EQ(table->GetSevenGoalItemByDayType(8, SevenGoalType::Ad), nullptr);
  EXPECT_TRUE(table->GetSevenGoalItemByDay(8).empty());
}

TEST(SevenGoalItemContent, ShowsTheTargetAndCappedProgress) {
  SevenGoalConfig row;
  row.day = 3;
  row.type = SevenGoalType::Ad;
  row.desc = "观看x次视频, 共x次";
  row.icon = "ui_icon_seven_video";
  row.maxProgress = 3;
  row.score = 15;
  row.money = 250;
  struct Case {
    int status, progress, sort, shown;
  };
  // Status 1 sorts first, then 0, then 2. Progress of 5 against a target of 3 is shown as 3, while
  // 2 stays 2.
  for (auto [status, progress, sort, shown] :
       {Case{1, 5, 1, 3}, Case{0, 2, 2, 2}, Case{2, 3, 3, 3}}) {
    // The record's values are day, type, current progress, target and status, in that order.
    SevenGoalItemContent content({3, SevenGoalType::Ad, progress, 3, status}, row);
    EXPECT_EQ(content.sort, sort);
    EXPECT_EQ(content.status, status);
    EXPECT_EQ(content.currentProgress, shown);
    // Both x marks in the description become the target, and the capped progress is appended, as
    // in "(2/3)" for the second case.
    EXPECT_EQ(content.desc, "观看3次视频, 共3次(" + std::to_string(shown) + "/3)");
    EXPECT_EQ(content.goal, 15);
    EXPECT_FLOAT_EQ(content.money, 250.0f);
    EXPECT_EQ(content.icon, "ui_icon_seven_video");
  }
}

class SevenGoalTableUpdateTest : public SevenGoalTest {
 protected:
  void SetUp() override {
    SevenGoalTest::SetUp();
    // Each record meets a different change in the table: a raised target, a claimed goal short of
    // its target, a lowered target and a missing row.
    Seven().Goals = {{1, 4, 3, 3, SevenGoalItemData::Reached},
                     {1, 1, 1, 2, SevenGoalItemData::Claimed},
                     {2, 5, 4, 6, SevenGoalItemData::InProgress},
                     {3, 3, 0, 1, SevenGoalItemData::InProgress}};
  }
};

TEST_F(SevenGoalTableUpdateTest, GoalsFollowTheTable) {
  ReplaceTable("SevenGoal", R"([{"day":1,"type":4,"maxProgress":5},)"
                            R"({"day":1,"type":1,"maxProgress":2},)"
                            R"({"day":2,"type":5,"maxProgress":4},)"
                            R"({"day":4,"type":2,"maxProgress":6}])");
  Seven().CheckTask(9);
  // Three records keep their rows, the one for day 3 goes and one for day 4 is added, which makes
  // four again.
  ASSERT_EQ(Seven().Goals.size(), 4u);
  // The lookup takes the type before the day, the reverse of the record's initialisers. Progress 3
  // met the old target of 3 but not the new 5, so the goal falls back to in progress.
  const SevenGoalItemData* raised = Seven().GetByDayType(4, 1);
  EXPECT_EQ(raised->MaxProgress, 5);
  EXPECT_EQ(raised->Status, SevenGoalItemData::InProgress);
  EXPECT_EQ(Seven().GetByDayType(1, 1)->CurrentProgress, 2);  // claimed goals sit at the target
  EXPECT_EQ(Seven().GetByDayType(5, 2)->Status, SevenGoalItemData::Reached);
  EXPECT_EQ(Seven().GetByDayType(3, 3), nullptr);  // its row is gone

  // A new hero-level goal starts at the highest hero level, still in progress.
  const SevenGoalItemData* added = Seven().GetByDayType(SevenGoalType::MaxLevel, 4);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->CurrentProgress, 6);
  EXPECT_EQ(added->Status, SevenGoalItemData::InProgress);
  // Progress 6 already equals the target of 6, but it takes this second pass to mark the goal as
  // reached.
  Seven().CheckTask(9);
  EXPECT_EQ(added->Status, SevenGoalItemData::Reached);
}

TEST_F(SevenGoalTest, EventEndsAtTheFirstLaunchOfTheEighthDayAndStaysOver) {
  SetNow(2024, 3, 16, 22);
  DataManager* run = Launch();
  EXPECT_EQ(run->PlayerData()->SevenGoalDatas.LastDay, 7);
  run->PlayerData()->SevenGoalDatas.AddTaskProgress(SevenGoalType::Roulette, 1);
  // Saving here lets the later launches load the progress that the last check reads.
  run->SavePlayerData();

  SetNow(2024, 3, 17, 0, 0, 1);
  // No NowDay() call is made on this data, so the launch itself has to end the event.
  EXPECT_TRUE(Launch()->PlayerData()->SevenGoalDatas.IsEnd);
  SetNow(2024, 3, 16, 12);
  PlayerData& later = *Launch()->PlayerData();
  EXPECT_TRUE(later.SevenGoalDatas.IsEnd);
  // Ending the event keeps the progress earned on day 7.
  EXPECT_EQ(later.SevenGoalDatas.GetTaskProgress(SevenGoalType::Roulette, 7), 1);
}

}  // namespace
