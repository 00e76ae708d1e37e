/*
 * Drives the task window through a running main scene: each test overwrites the player's task
 * list, opens the window, and reads back which rows, buttons and marks are shown. Taps go through
 * widget paths, while checks read the window, the in-memory record and in one case the stored
 * record. A claim of money passes through a second view, the money pop-up, and the task is marked
 * claimed only when that pop-up pays. Task data must be set before the window is opened, since the
 * rows are judged from what that opening built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/activities/task_view.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/task_tbl.h"
#include "game/services/ui/localization_manager.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

// Every test starts from a returning player at the home page; the single frame lets the loaded
// scene run once before ReturnHome clears away whatever view is on top. Tests that need particular
// counts call Given afterwards, which replaces the whole list, so nothing gathered during set-up
// survives in it.
class Tasks : public zorvik::testing::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    StartReturningPlayer(6, 10);
    engine.Step(Frame);
    UIManager::Instance()->ReturnHome();
  }

  // Starts the record's tasks over with only `tasks` counted ({id, count, claimed}).
  void Given(std::vector<TaskItemData> tasks) { Player().TaskData.Tasks = std::move(tasks); }
  // Going home first makes each call a new entry to the window, so the loops below can call it
  // again after leaving a pop-up or another page open.
  void Open() {
    UIManager::Instance()->ReturnHome();
    UIManager::Instance()->ShowUI("ui_task");
  }
  // Gives null when another view is on top. Rows() uses the result unchecked, so it may be called
  // only while ui_task is the current view.
  TaskView* View() { return dynamic_cast<TaskView*>(UIManager::Instance()->CurrentUI()); }
  std::vector<std::string> Rows() {
    std::vector<std::string> ids;
    for (TaskGridItem* row : View()->Rows()) ids.push_back(row->TaskId());
    return ids;
  }
  // Row objects carry their task id as name, so Row("daily_6_1", "GetBtn") addresses
  // Grid/daily_6_1/GetBtn inside ui_task. A task that is not listed therefore has no such path.
  static std::string Row(const std::string& id, const std::string& widget) {
    return ViewPath("ui_task", "Grid/" + id + "/" + widget);
  }
  // Which of the row's claim button, go button and claimed mark are shown.
  std::string RowState(const std::string& id) {
    // The claimed mark is tested first and hides the state of the buttons: "claimed" says nothing
    // about whether a button is shown as well. "both" and "none" exist so that a wrong combination
    // of buttons appears by name in a failed comparison.
    if (Shown(Row(id, "Rewarded"))) return "claimed";
    if (Shown(Row(id, "GetBtn"))) return Shown(Row(id, "GotoBtn")) ? "both" : "get";
    return Shown(Row(id, "GotoBtn")) ? "go" : "none";
  }
  // The path must name an existing object that has a Text component, as neither lookup is checked.
  std::string TextOf(const std::string& path) {
    return FindAny(path)->GetComponent<engine::Text>()->GetText();
  }
  GetMoneyView* MoneyView() {
    return dynamic_cast<GetMoneyView*>(UIManager::Instance()->CurrentUI());
  }
  int Count(const std::string& id) { return Player().TaskData.GetTask(id).Count; }
};

// One list covers the three groups. Finished and unclaimed come daily_1_2 and daily_4_1, then the
// tasks in progress, then the claimed daily_5_1. In chain 1 the claimed first task gives way to
// daily_1_2, and in chain 2 to daily_2_2. Tasks such as daily_3_1 are listed although the record
// holds no entry for them.
TEST_F(Tasks, ClaimableFirstThenInProgressThenClaimedEachChainAtItsFurthestTask) {
  Given({{"daily_4_1", 20, false},
         {"daily_5_1", 1, true},
         {"daily_1_1", 1, true},
         {"daily_1_2", 3, false},
         {"daily_2_1", 3, true},
         {"daily_2_2", 5, false},
         {"daily_6_1", 40, false}});
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"daily_1_2", "daily_4_1", "daily_2_2", "daily_3_1",
                                              "daily_6_1", "daily_8_1", "daily_9_1", "daily_10_1",
                                              "daily_5_1"}));
  EXPECT_EQ(RowState("daily_1_2"), "get");
  EXPECT_EQ(RowState("daily_6_1"), "go");
  EXPECT_EQ(RowState("daily_5_1"), "claimed");
  EXPECT_EQ(TextOf(Row("daily_6_1", "ProgressNum")), "40/100");
  EXPECT_EQ(TextOf(Row("daily_6_1", "TaskDes")), "击败敌人100个");
  EXPECT_EQ(TextOf(Row("daily_6_1", "RewardName")), "金币×50");
  // The bar holds the same ratio as the text: 40 / 100 = 0.4.
  EXPECT_NEAR(FindAny(Row("daily_6_1", "Progress"))->GetComponent<engine::Slider>()->Value(), 0.4f,
              1e-6);
  // Rows stand one under the other in their order.
  EXPECT_GT(FindAny(ViewPath("ui_task", "Grid/daily_1_2"))->LocalPosition.y,
            FindAny(ViewPath("ui_task", "Grid/daily_4_1"))->LocalPosition.y);

  // The daily tab's reward mark comes from daily_1_2 and daily_4_1, both waiting to be claimed. No
  // achievement is finished in this record, so the other tab must stay without one.
  EXPECT_TRUE(Shown(ViewPath("ui_task", "DailyTab/SelectedObj")));
  EXPECT_TRUE(Shown(ViewPath("ui_task", "DailyTab/CanRewardObj")));
  EXPECT_FALSE(Shown(ViewPath("ui_task", "ArchivementTab/SelectedObj")));
  EXPECT_FALSE(Shown(ViewPath("ui_task", "ArchivementTab/CanRewardObj")));
}

// achieve_7_2 is finished and unclaimed, so its tab is marked even while the daily tab is
// selected, and it heads the list once the tab is opened.
TEST_F(Tasks, TheAchievementTabAndBackToTheDailyTabOnEveryEntry) {
  Given({{"achieve_7_1", 10, true}, {"achieve_7_2", 15, false}});
  Open();
  EXPECT_TRUE(Shown(ViewPath("ui_task", "ArchivementTab/CanRewardObj")));
  ASSERT_TRUE(Tap(ViewPath("ui_task", "ArchivementTab")));
  EXPECT_EQ(View()->SelectedTab(), ETaskTabType::Archivement);
  std::vector<std::string> rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "achieve_7_2");
  // With a start position of 0, rfind can match only at the beginning of the string, so a result
  // of 0 means the id has this prefix.
  for (const std::string& id : rows) EXPECT_EQ(id.rfind("achieve_", 0), 0u) << id;
  EXPECT_TRUE(Shown(ViewPath("ui_task", "ArchivementTab/SelectedObj")));
  EXPECT_FALSE(Shown(ViewPath("ui_task", "DailyTab/SelectedObj")));

  // A pop-up opened from the list and closed again brings back the daily tab.
  UIManager::Instance()->ShowUI("ui_tipsView");
  UIManager::Instance()->CloseUI();
  ASSERT_EQ(CurrentView(), "ui_task");
  EXPECT_EQ(View()->SelectedTab(), ETaskTabType::DailyTask);
  EXPECT_EQ(Rows().front().rfind("daily_", 0), 0u);
}

// Follows a claim from the button to the next task of the chain. Tapping only opens the money
// pop-up with the sum and its type; money, experience and the claimed mark change together when
// the pop-up's own button is tapped.
TEST_F(Tasks, ClaimingAFinishedTaskPaysAndMovesItsChainOn) {
  Given({{"daily_1_1", 1, false}});
  Open();
  int64_t money = Player().Money;
  int32_t exp = Player().Exp;
  int32_t level = Player().PlayerLevel;
  ASSERT_TRUE(Tap(Row("daily_1_1", "GetBtn")));
  ASSERT_NE(MoneyView(), nullptr);
  EXPECT_EQ(MoneyView()->Money(), 50);
  EXPECT_EQ(MoneyView()->Type(), EGetMoneyType::Task);
  EXPECT_FALSE(Player().TaskData.GetTask("daily_1_1").Rewarded);  // not before the pop-up pays

  // Runs a tenth of a second past EscapeSeconds before the tap, so the result does not hang on the
  // exact frame in which that time ends.
  Run(GetMoneyView::EscapeSeconds + 0.1);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "SmallGetBtn")));
  EXPECT_EQ(Player().Money, money + 50);
  // Gaining a level may leave the experience figure lower than before, so a rise in either value
  // counts as paid.
  EXPECT_TRUE(Player().Exp > exp || Player().PlayerLevel > level);
  EXPECT_TRUE(Player().TaskData.GetTask("daily_1_1").Rewarded);
  // A claimed video-energy task counts towards the tasks that count such claims.
  EXPECT_EQ(Count("daily_9_1"), 1);
  EXPECT_EQ(Count("achieve_9_1"), 1);

  UIManager::Instance()->CloseUI();  // the reward notice
  ASSERT_EQ(CurrentView(), "ui_task");
  std::vector<std::string> rows = Rows();
  // The chain shows one task at a time: daily_1_1 has gone and daily_1_2 stands in its place,
  // still unfinished and so with the go button.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "daily_1_1"), 0);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "daily_1_2"), 1);
  EXPECT_EQ(RowState("daily_1_2"), "go");
}

TEST_F(Tasks, AClaimAndItsMarkAreStoredInTheSameWrite) {
  // Plain claim, and a claim doubled by a video: either way the stored record that holds the
  // money also holds the mark, so a stop right after the payment cannot pay the task twice.
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "video" : "plain");
    // Replacing the list also undoes the claim of the previous pass, so the second pass starts
    // with an unclaimed task again.
    Given({{"daily_1_1", 1, false}});
    Open();
    ASSERT_TRUE(Tap(Row("daily_1_1", "GetBtn")));
    ASSERT_NE(MoneyView(), nullptr);
    if (video) {
      DataManager::Instance()->SetADCDTimes(0);
      ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdDoubleGetBtn")));
      WatchVideo();
    } else {
      Run(GetMoneyView::EscapeSeconds + 0.1);
      ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "SmallGetBtn")));
    }
    ASSERT_TRUE(Player().TaskData.GetTask("daily_1_1").Rewarded);
    // Read from the store and not from memory: a mark set only in the live record would pass the
    // check above but fail here.
    auto stored = StoredRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Money, Player().Money);
    EXPECT_TRUE(stored->TaskData.GetTask("daily_1_1").Rewarded);
  }
}

TEST_F(Tasks, AClaimBeforeTheCountOrASecondClaimOnlySaysSo) {
  Given({{"daily_6_1", 40, false}, {"daily_5_1", 1, true}});
  Open();
  engine::LogCapture log;
  // The handler is called directly because the claim button is not there to tap: daily_6_1 at 40
  // of 100 shows the go button. Each of the two rows must answer with its own message and leave
  // the view and the count alone.
  for (TaskGridItem* row : View()->Rows())
    if (row->TaskId() == "daily_6_1" || row->TaskId() == "daily_5_1") row->OnClickGetAward();
  EXPECT_TRUE(log.Contains(LocalizationManager::GetStringOf("task_cannotreward")));
  EXPECT_TRUE(log.Contains(LocalizationManager::GetStringOf("task_rewarded")));
  EXPECT_EQ(CurrentView(), "ui_task");
  EXPECT_EQ(Count("daily_6_1"), 40);
}

// Closing the pop-up without taking the money must cost the player nothing: the task stays
// unmarked and its claim button returns, so it can be claimed later.
TEST_F(Tasks, AClosedPopUpLeavesTheTaskFinishedAndUnclaimed) {
  Given({{"daily_4_1", 20, false}});
  Open();
  ASSERT_TRUE(Tap(Row("daily_4_1", "GetBtn")));
  ASSERT_NE(MoneyView(), nullptr);
  MoneyView()->ClickClose();
  engine.Step(Frame);
  ASSERT_EQ(CurrentView(), "ui_task");
  EXPECT_FALSE(Player().TaskData.GetTask("daily_4_1").Rewarded);
  EXPECT_EQ(RowState("daily_4_1"), "get");
}

TEST_F(Tasks, TheGoButtonOpensTheTasksWindowOrReturnsToTheMainPage) {
  struct Case {
    const char* task;
    const char* view;
  };
  for (Case c :
       {Case{"daily_1_1", "ui_getFreeEnergy"}, {"daily_5_1", "ui_sign"}, {"daily_4_1", ""}}) {
    // With an empty list every chain stands at its first task with nothing counted, so the rows
    // tapped here show the go button.
    Given({});
    Open();
    ASSERT_TRUE(Tap(Row(c.task, "GotoBtn"))) << c.task;
    EXPECT_EQ(CurrentView(), c.view) << c.task;
  }
}

TEST_F(Tasks, ATaskRewardThatIsNotMoneyOnlyRefreshesTheList) {
  // The cast relies on the entry stored under TaskTbl::ClassName being a TaskTbl. The reference
  // reaches the live table, so the change below takes effect for the list that Open builds
  // afterwards.
  auto& rows = static_cast<TaskTbl&>(*TableManager::allDics()[TaskTbl::ClassName]).list;
  for (TaskConfig& row : rows)
    if (row.taskId == "daily_4_1") row.rewardType = 2;
  Given({{"daily_4_1", 20, false}});
  Open();
  int64_t money = Player().Money;
  ASSERT_TRUE(Tap(Row("daily_4_1", "GetBtn")));
  // No money pop-up opens, so nothing is paid and nothing marked; the row comes back in the state
  // it had before the tap.
  EXPECT_EQ(CurrentView(), "ui_task");
  EXPECT_EQ(Player().Money, money);
  EXPECT_FALSE(Player().TaskData.GetTask("daily_4_1").Rewarded);
  EXPECT_EQ(RowState("daily_4_1"), "get");
}

}  // namespace
