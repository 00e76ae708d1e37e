/*
 * Checks how task progress is counted, saved, shown and reset. Reports come in by task type and
 * reach each row of that type; the entry for a task is made on first use and joined to its table
 * row by id. Adding and setting both stop at the row's need and save the record, so finished tasks
 * keep their count until the daily reset.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"

using namespace zorvik;

namespace {

class TaskTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // kill_a and kill_b share a type so that one report reaches both. Rows with tabType 1 are
    // reset daily, those with tabType 2 are kept.
    ReplaceTable("Task", R"([{"taskId":"kill_a","tabType":1,"taskType":6,"needCount":3,"sort":1},)"
                         R"({"taskId":"kill_b","preTaskId":"kill_a","tabType":1,"taskType":6,)"
                         R"("needCount":10,"sort":2},)"
                         R"({"taskId":"tower","tabType":2,"taskType":7,"needCount":20},)"
                         R"({"taskId":"merge","tabType":2,"taskType":4,"needCount":2}])");
    player = Launch()->PlayerData();
  }
  TaskData& Tasks() { return player->TaskData; }
  int CountOf(const std::string& id) { return Tasks().GetTask(id).Count; }
  PlayerData* player = nullptr;
};

TEST_F(TaskTest, CountsStopAtTheNeedAndLockedTasksCountToo) {
  // The same 5 kills stop at 3 for kill_a but count in full for kill_b, whose need is 10, although
  // its preceding task has not been claimed.
  Tasks().AddTaskCount(ETaskType::KillEnemy, 5);
  EXPECT_EQ(CountOf("kill_a"), 3);
  EXPECT_EQ(CountOf("kill_b"), 5);
  Tasks().AddTaskCount(ETaskType::KillEnemy, 1);
  EXPECT_EQ(CountOf("kill_a"), 3);
  EXPECT_EQ(CountOf("kill_b"), 6);
  EXPECT_EQ(CountOf("merge"), 0);
}

TEST_F(TaskTest, LevelTasksTakeTheReportedLevel) {
  Tasks().SetTaskCount(ETaskType::TowerMaxLevel, 12);
  EXPECT_EQ(CountOf("tower"), 12);
  // Setting replaces the count instead of keeping the highest, so an unfinished task can go down
  // from 12 to 9. A report of 30 is cut to the need of 20.
  Tasks().SetTaskCount(ETaskType::TowerMaxLevel, 9);
  EXPECT_EQ(CountOf("tower"), 9);
  Tasks().SetTaskCount(ETaskType::TowerMaxLevel, 30);
  EXPECT_EQ(CountOf("tower"), 20);
  Tasks().SetTaskCount(ETaskType::TowerMaxLevel, 5);  // a finished task no longer changes
  EXPECT_EQ(CountOf("tower"), 20);
}

TEST_F(TaskTest, CountingSavesTheRecord) {
  Tasks().AddTaskCount(ETaskType::Merge, 1);
  Tasks().SetTaskCount(ETaskType::TowerMaxLevel, 4);
  // No save is called in this test: both counts come back from storage because counting saves the
  // record.
  TaskData& stored = Launch()->PlayerData()->TaskData;
  EXPECT_EQ(stored.GetTask("merge").Count, 1);
  EXPECT_EQ(stored.GetTask("tower").Count, 4);
}

TEST_F(TaskTest, EntriesAreMadeOnceOnFirstUse) {
  EXPECT_TRUE(Tasks().Tasks.empty());
  TaskItemData& task = Tasks().GetTask("merge");
  EXPECT_EQ(task.TaskId, "merge");
  EXPECT_EQ(task.Count, 0);
  EXPECT_FALSE(task.Rewarded);
  // GetTask() returns a reference into the stored list, so this write is visible to the next
  // lookup and no second entry is made.
  task.Count = 1;
  EXPECT_EQ(Tasks().GetTask("merge").Count, 1);
  EXPECT_EQ(Tasks().Tasks.size(), 1u);
}

TEST_F(TaskTest, RedPointWhileAFinishedTaskIsUnclaimed) {
  EXPECT_FALSE(Tasks().ShowRedPoint());
  Tasks().AddTaskCount(ETaskType::Merge, 1);
  EXPECT_FALSE(Tasks().ShowRedPoint());
  Tasks().AddTaskCount(ETaskType::Merge, 1);
  // Finished means that the count has reached the need, here 2 of 2. The red point further
  // requires that Rewarded is false.
  EXPECT_TRUE(Tasks().GetTask("merge").Finished());
  EXPECT_TRUE(Tasks().ShowRedPoint());
  Tasks().GetTask("merge").Rewarded = true;
  EXPECT_FALSE(Tasks().ShowRedPoint());
}

TEST_F(TaskTest, DailyResetSparesAchievementsAndUnknownTasks) {
  Tasks().AddTaskCount(ETaskType::KillEnemy, 4);
  Tasks().AddTaskCount(ETaskType::Merge, 2);
  Tasks().GetTask("kill_a").Rewarded = true;
  Tasks().GetTask("merge").Rewarded = true;
  Tasks().Tasks.push_back({"retired", 7, true});  // its row left the table
  engine::LogCapture log;
  // Only entries whose row has tabType 1 lose their count and claim. An entry without a row cannot
  // be told to be daily, so it keeps its 7 and never counts as finished.
  Tasks().ResetDailyTask();
  EXPECT_EQ(CountOf("kill_a"), 0);
  EXPECT_FALSE(Tasks().GetTask("kill_a").Rewarded);
  EXPECT_EQ(CountOf("kill_b"), 0);
  EXPECT_EQ(CountOf("merge"), 2);
  EXPECT_TRUE(Tasks().GetTask("merge").Rewarded);
  EXPECT_EQ(Tasks().GetTask("retired").Count, 7);
  EXPECT_FALSE(Tasks().GetTask("retired").Finished());
}

}  // namespace
