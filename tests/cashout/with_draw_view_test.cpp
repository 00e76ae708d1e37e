/*
 * Drives the cash-out screen as a player would and checks three things against each other: what
 * the widgets show, what the live player record holds and what was stored. A test sets up the
 * record, opens the view, selects a row by a tap or through Switch, and presses the withdraw
 * button. Rows of the main ladder are settled on the device, while new-player entries and the
 * WeChat binding go through the server, which here refuses every request. Those tests therefore
 * call AwaitServer before they read the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout_fixture.h"
#include "engine/clock.h"
#include "game/features/cashout/with_draw_view.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/withdraw_tbl.h"
#include "game/services/ui/tips_view.h"

using namespace zorvik;

namespace {

// The helpers look the view and its entries up afresh on every call, because a withdrawal rebuilds
// the lists and an index then means another entry: Toggle(0) is row 1 before the first withdrawal
// and row 2 after it. A pointer kept across a withdrawal may be stale. An index past the end
// throws from at(), which fails the test instead of reading beyond the list.
class WithDrawScreen : public zorvik::testing::CashOutTest {
 protected:
  static std::string Path(const std::string& widget) { return ViewPath("ui_withdraw", widget); }
  WithDrawView* View() {
    return FindAny("Canvas/UIManager/ui_withdraw")->GetComponent<WithDrawView>();
  }
  // Counts the whole table, taken rows included, so expectations follow the table's length instead
  // of a fixed number.
  size_t LadderSize() { return TableManager::GetTable<WithDrawTbl>()->list.size(); }
  WithDrawToggle* Toggle(size_t index) { return View()->Toggles().at(index).Get(); }
  WithDrawNewPlayerItem* NewPlayerItem(size_t index) {
    return View()->NewPlayerItems().at(index).Get();
  }
  RedRecordItem* RecordAt(size_t index) { return View()->RecordItems().at(index).Get(); }
  // Opens the screen for a player whose WeChat account is bound.
  void OpenBound(int64_t money = 0) {
    // Binding and balance are set before opening, so the view is built from them. The balance is
    // overwritten even when no amount is given, which leaves the player with zero coins.
    Player().BindWeChat = true;
    Player().Money = money;
    Open("ui_withdraw");
  }
  // Marks rows 1 to `count` as withdrawn, relying on table ids that run up from 1. It appends, so
  // a test that calls it again must clear the list first, and it has to run before the view opens
  // for the ladder to leave those rows out.
  void TakeRows(int count) {
    for (int id = 1; id <= count; ++id) Player().WithDrawData.WithDrawList.push_back(id);
  }
};

TEST_F(WithDrawScreen, OpeningListsWhatIsLeftAndTheRecordsNewestFirst) {
  TakeRows(2);
  // Sixty records worth 0 to 59 coins overrun the limit of 50, so the oldest ten drop out. Newest
  // first, entry 0 is 59 and entry 49 is 59 - 49 = 10.
  for (int i = 0; i < 60; ++i)
    Player().WithDrawData.AddRedPocketRecord(static_cast<float>(i),
                                             static_cast<int>(EGetMoneyType::Sell));
  Player().Money = 123456;
  Open("ui_withdraw");
  ASSERT_EQ(View()->Toggles().size(), LadderSize() - 2);
  EXPECT_EQ(Toggle(0)->Config()->id, 3);
  EXPECT_EQ(Toggle(0)->Amount->GetText(), "1元");
  EXPECT_EQ(View()->NewPlayerItems().size(), 2u);
  ASSERT_EQ(View()->RecordItems().size(), 50u);
  EXPECT_EQ(RecordAt(0)->Money->GetText(), "+59金币");
  EXPECT_EQ(RecordAt(49)->Money->GetText(), "+10金币");
  EXPECT_EQ(StoredRecord()->WithDrawData.RedPocketRecordList.size(), 50u);
  EXPECT_FALSE(Shown(Path("Record")));
  EXPECT_FALSE(Shown(Path("ExplainViewObj")));
  EXPECT_FALSE(Shown(Path("ExtraObj")));
  EXPECT_EQ(View()->SelectedConfig(), nullptr);
  EXPECT_EQ(TextOf(Path("CurrentMoney")), "123456");
  // 10000 coins make one yuan: 123456 coins are 12.3456 yuan, shown rounded to two decimals.
  EXPECT_EQ(TextOf(Path("CurrentMoney1")), "约12.35元");
}

TEST_F(WithDrawScreen, RecordLinesShowCashOutsInYuanAndPaymentsInCoins) {
  struct Case {
    float rmb;
    EGetMoneyType type;
    std::string money;
    std::string kind;
  };
  const std::vector<Case> cases = {{0.3f, EGetMoneyType::WithDraw, "0.3元", "提现"},
                                   {0.5f, EGetMoneyType::WithDrawNewPlayer, "0.5元", "新人提现"},
                                   {2, EGetMoneyType::DailyBenifit, "2元", "每日福利提现"},
                                   {500, EGetMoneyType::Enemy, "+500金币", "击败敌人"}};
  for (const Case& c : cases)
    Player().WithDrawData.AddRedPocketRecord(c.rmb, static_cast<int>(c.type));
  Open("ui_withdraw");
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[cases.size() - 1 - i];
    EXPECT_EQ(RecordAt(i)->Money->GetText(), c.money);
    EXPECT_EQ(RecordAt(i)->Type->GetText(), c.kind);
    EXPECT_EQ(RecordAt(i)->Time->GetText(), "2024-05-06 09:00:00");
  }
}

// The record and notice panels live inside the view: closing one leaves the screen usable for the
// next tap, and CloseButton is what leaves no current view.
TEST_F(WithDrawScreen, PanelsOpenAndCloseFromTheirButtons) {
  Open("ui_withdraw");
  ASSERT_TRUE(Tap(Path("GoToMoneyRecordButton")));
  EXPECT_TRUE(Shown(Path("Record")));
  ASSERT_TRUE(Tap(Path("Record/RecordCloseBtn")));
  EXPECT_FALSE(Shown(Path("Record")));
  ASSERT_TRUE(Tap(Path("GoToNoticeButton")));
  EXPECT_TRUE(Shown(Path("ExplainViewObj")));
  ASSERT_TRUE(Tap(Path("ExplainViewObj/ExplainCloseBtn")));
  EXPECT_FALSE(Shown(Path("ExplainViewObj")));
  ASSERT_TRUE(Tap(Path("CloseButton")));
  EXPECT_EQ(CurrentView(), "");
}

TEST_F(WithDrawScreen, AskingBeforeChoosingARowIsRefused) {
  // The balance covers the first row many times over, so the missing selection is the only ground
  // for refusal.
  OpenBound(100000);
  ASSERT_TRUE(Tap(Path("GetMoneyBtn")));
  EXPECT_EQ(Toast(), "请先选择提现金额");
  EXPECT_EQ(Player().Money, 100000);
}

TEST_F(WithDrawScreen, TouchingALaterRowSelectsTheFirstAndSaysSo) {
  Open("ui_withdraw");
  // Index 2 is row 3. Rows must be taken in order, so the selection falls back to the first one
  // left.
  ASSERT_TRUE(TapButton(Toggle(2)->Button));
  EXPECT_EQ(View()->SelectedConfig()->id, 1);
  EXPECT_TRUE(Toggle(0)->IsOn());
  EXPECT_FALSE(Toggle(2)->IsOn());
  EXPECT_EQ(Toast(), "请先完成前面一档的提现");
  EXPECT_FALSE(Shown(Path("ExtraObj")));  // the first row has no conditions
}

TEST_F(WithDrawScreen, WithASingleRowLeftNothingIsSaid) {
  TakeRows(static_cast<int>(LadderSize()) - 1);
  Open("ui_withdraw");
  ASSERT_EQ(View()->Toggles().size(), 1u);
  // Row 1 is already taken and has no toggle to tap, so Switch is called directly. The selection
  // still lands on the one row left, whose id equals the ladder's size, and no hint about earlier
  // rows appears.
  View()->Switch(TableManager::GetTable<WithDrawTbl>()->list.front());
  EXPECT_EQ(View()->SelectedConfig()->id, static_cast<int>(LadderSize()));
  EXPECT_EQ(Toast(), "");
}

TEST_F(WithDrawScreen, AnUnboundPlayerIsSentToWeChatFirst) {
  Player().Money = 100000;
  Open("ui_withdraw");
  ASSERT_TRUE(TapButton(Toggle(0)->Button));
  ASSERT_TRUE(Tap(Path("GetMoneyBtn")));
  EXPECT_EQ(host.CountOf("wLogin"), 1);
  // The part before the colon becomes the OpenId. It is kept as soon as the message is handled,
  // before the server answers, whereas BindWeChat stays false once the server refuses.
  host.Deliver("WLoginCallBack", "abc:42");
  engine.Step(Frame);
  EXPECT_EQ(Player().OpenId, "abc");
  AwaitServer();
  EXPECT_EQ(Toast(), "微信绑定失败，请稍后重试");  // the stand-in server refuses every request
  EXPECT_FALSE(Player().BindWeChat);
  EXPECT_EQ(Player().Money, 100000);
  EXPECT_TRUE(Player().WithDrawData.WithDrawList.empty());
}

TEST_F(WithDrawScreen, AMainLadderWithdrawalIsSettledOnTheDevice) {
  OpenBound(3000);  // exactly the first row's 0.3 yuan
  ASSERT_TRUE(TapButton(Toggle(0)->Button));
  ASSERT_TRUE(Tap(Path("GetMoneyBtn")));
  // The success is its own message box, which stays until it is closed.
  EXPECT_EQ(CurrentView(), "ui_tipsView");
  EXPECT_EQ(TextOf(ViewPath("ui_tipsView", "DesLabel")), "提现成功，请留意微信到账通知");
  // Waits one second beyond the longest time a passing tip is held, so a box that closed by itself
  // would be caught by the next check.
  Run(TipsView::LongestHoldSeconds + 1);
  EXPECT_EQ(CurrentView(), "ui_tipsView");
  UIManager::Instance()->CloseUI();
  ASSERT_EQ(CurrentView(), "ui_withdraw");
  EXPECT_EQ(Player().Money, 0);
  EXPECT_EQ(Player().WithDrawData.WithDrawList, std::vector<int32_t>{1});
  // Nothing is waiting for the server: the money, the taken row and the record all changed on the
  // device.
  EXPECT_EQ(NetWork::Instance()->PendingRequests(), 0u);
  ASSERT_EQ(View()->Toggles().size(), LadderSize() - 1);
  EXPECT_EQ(Toggle(0)->Config()->id, 2);
  EXPECT_EQ(RecordAt(0)->Money->GetText(), "0.3元");
  EXPECT_EQ(RecordAt(0)->Type->GetText(), "提现");
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Money, 0);
  EXPECT_EQ(stored->WithDrawData.WithDrawList, std::vector<int32_t>{1});

  ASSERT_TRUE(Tap(Path("GetMoneyBtn")));  // the ladder was rebuilt: nothing is selected
  EXPECT_EQ(Toast(), "请先选择提现金额");
}

TEST_F(WithDrawScreen, AWithdrawalTakesTheExtraTaskPanelAwayWithTheSelection) {
  TakeRows(1);  // row 2 asks for signs on two days
  // Money is plentiful, so the sign count alone decides whether row 2 can be taken.
  OpenBound(10000000);
  View()->Switch(*Toggle(0)->Config());
  ASSERT_TRUE(Shown(Path("ExtraObj/SignBtn")));
  // The panel is still up when the condition is met behind it (the signs counted elsewhere).
  Player().WithDrawData.WithDrawSignCount = 2;
  ASSERT_TRUE(Tap(Path("GetMoneyBtn")));
  // The withdrawal passes although the panel was drawn while the task was open, so the condition
  // is judged at the tap and not from what the panel shows.
  ASSERT_EQ(Player().WithDrawData.WithDrawList, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(View()->SelectedConfig(), nullptr);
  EXPECT_FALSE(Shown(Path("ExtraObj")));
}

TEST_F(WithDrawScreen, ATakeButtonDoesNothingWhileItsRequestIsOut) {
  Player().WithDrawData.NewPlayerDataList[0].Progress = 1;
  OpenBound();
  WithDrawNewPlayerItem* item = NewPlayerItem(0);
  size_t records = Player().WithDrawData.RedPocketRecordList.size();
  // Invokes the handler directly because TapButton steps a frame after each tap, which could let
  // the refused request finish between clicks.
  for (int tap = 0; tap < 3; ++tap) item->WithDrawBtn->OnClick.Invoke();
  EXPECT_EQ(NetWork::Instance()->PendingRequests(), 1u);
  EXPECT_TRUE(View()->NewPlayerRequestInFlight(1));
  AwaitServer();
  EXPECT_FALSE(View()->NewPlayerRequestInFlight(1));
  // Three clicks leave exactly one new record, written even though the server refused.
  EXPECT_EQ(Player().WithDrawData.RedPocketRecordList.size(), records + 1);
  EXPECT_EQ(Player().WithDrawData.ValidNewPlayerList().size(), 2u);
}

TEST_F(WithDrawScreen, RuleRefusalsTakeNothing) {
  struct Case {
    int taken;
    int64_t money;
    int signs;
    std::string toast;
  };
  // Each case fails on one condition: row 1 has no tasks and is one coin short, row 2 has the
  // money but one sign of two, then row 2 has its signs and is one coin short.
  const std::vector<Case> cases = {
      {0, 2999, 0, "金币不足：提现0.3元需要3000金币，还差1金币"},  // what is missing
      {1, 100000, 1, "提现进度还没满，观看视频、完成上面的任务都能增加进度"},
      {1, 4999, 2, "金币不足：提现0.5元需要5000金币，还差1金币"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // The player record outlives each round and TakeRows appends, so the list is emptied first.
    Player().WithDrawData.WithDrawList.clear();
    TakeRows(c.taken);
    Player().WithDrawData.WithDrawSignCount = c.signs;
    OpenBound(c.money);
    View()->Switch(*Toggle(0)->Config());
    ASSERT_TRUE(Tap(Path("GetMoneyBtn")));
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Player().Money, c.money);
    EXPECT_EQ(Player().WithDrawData.WithDrawList.size(), static_cast<size_t>(c.taken));
    UIManager::Instance()->ReturnHome();
  }
}

TEST_F(WithDrawScreen, TheBlockingTaskShowsItsProgressAndItsButton) {
  struct Case {
    int taken;
    int level;
    std::string des;
    std::string button;
  };
  // The panel shows the first unmet task. Row 4 wants level 20 and then 50 videos, so at level 6
  // it offers the level button and at level 25 it moves on to the videos.
  const std::vector<Case> cases = {{1, 6, "累计签到2天（已签到0/2天）", "SignBtn"},
                                   {3, 6, "英雄等级达到20级（当前6/20级）", "LevelUpBtn"},
                                   {3, 25, "累计观看50次视频（已观看0/50次）", "PlayVideoBtn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Player().WithDrawData.WithDrawList.clear();
    TakeRows(c.taken);
    Player().Level = c.level;
    Open("ui_withdraw");
    View()->Switch(*Toggle(0)->Config());
    EXPECT_TRUE(Shown(Path("ExtraObj")));
    EXPECT_EQ(TextOf(Path("ExtraObj/ExtraDes")), c.des);
    for (const char* button : {"SignBtn", "LevelUpBtn", "PlayVideoBtn"})
      EXPECT_EQ(Shown(Path(std::string("ExtraObj/") + button)), c.button == button) << button;
    UIManager::Instance()->ReturnHome();
  }
  // Still describes the last case: three rows taken, so row 4 and its 2 yuan.
  EXPECT_EQ(TextOf(Path("ExtraObj/ExtraTitle")), "提现2元还需完成以下任务");
}

TEST_F(WithDrawScreen, TheGoButtonsLeaveForTheGame) {
  TakeRows(3);
  Open("ui_withdraw");
  View()->Switch(*Toggle(0)->Config());
  ASSERT_TRUE(Tap(Path("ExtraObj/LevelUpBtn")));
  EXPECT_EQ(CurrentView(), "");
  EXPECT_FALSE(Shown(Path("ExtraObj")));
}

TEST_F(WithDrawScreen, OneSignADayCounts) {
  // With "0" the sign counts straight from the tap; the test that sets "1" has to get through a
  // video first.
  SetConfig("SignAdPro", "0");
  TakeRows(1);  // row 2 asks for signs on two days
  Open("ui_withdraw");
  View()->Switch(*Toggle(0)->Config());
  ASSERT_TRUE(Tap(Path("ExtraObj/SignBtn")));
  EXPECT_EQ(Toast(), "签到成功");
  EXPECT_EQ(Player().WithDrawData.WithDrawSignCount, 1);
  EXPECT_EQ(StoredRecord()->WithDrawData.WithDrawSignCount, 1);
  EXPECT_EQ(TextOf(Path("ExtraObj/ExtraDes")), "累计签到2天（已签到1/2天）");

  ASSERT_TRUE(Tap(Path("ExtraObj/SignBtn")));
  EXPECT_EQ(Toast(), "今天已经签到过了，明天再来吧");
  EXPECT_EQ(Player().WithDrawData.WithDrawSignCount, 1);

  // Five seconds past midnight is enough for a new sign: the calendar day counts, not 24 hours
  // since the last one.
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 7, 0, 0, 5));
  ASSERT_TRUE(Tap(Path("ExtraObj/SignBtn")));
  EXPECT_EQ(Player().WithDrawData.WithDrawSignCount, 2);
  EXPECT_FALSE(Shown(Path("ExtraObj")));  // the sign task is done
}

TEST_F(WithDrawScreen, ASignMayAskForAVideoAndARefusedOneCountsNothing) {
  SetConfig("SignAdPro", "1");
  TakeRows(1);
  Open("ui_withdraw");
  View()->Switch(*Toggle(0)->Config());
  ASSERT_TRUE(Tap(Path("ExtraObj/SignBtn")));
  EXPECT_EQ(host.CountOf("playVideoAd"), 1);
  RefuseVideo();
  EXPECT_EQ(Player().WithDrawData.WithDrawSignCount, 0);

  DataManager::Instance()->SetADCDTimes(0);
  // A refused video does not use up the day's sign, so the same day can still be signed.
  ASSERT_TRUE(Tap(Path("ExtraObj/SignBtn")));
  WatchVideo();
  EXPECT_EQ(Player().WithDrawData.WithDrawSignCount, 1);
}

TEST_F(WithDrawScreen, NewPlayerEntriesShowTheirLockAndProgress) {
  Player().Level = 3;  // the first entry unlocks at 2, the second at 5
  Player().WithDrawData.NewPlayerDataList[0].Progress = 0.5f;
  Open("ui_withdraw");
  WithDrawNewPlayerItem* open = NewPlayerItem(0);
  WithDrawNewPlayerItem* locked = NewPlayerItem(1);
  EXPECT_EQ(open->RewardName->GetText(), "0.3元");
  EXPECT_EQ(open->Desc->GetText(), "观看视频增加进度，进度满100%即可提现");
  EXPECT_EQ(open->ValueText->GetText(), "50%");
  // 0.5 has an exact binary form, so plain equality holds here.
  EXPECT_EQ(open->Progress->Value(), 0.5f);
  EXPECT_TRUE(open->WithDrawBtn->Owner()->ActiveSelf());
  EXPECT_FALSE(open->LockedObj->ActiveSelf());
  EXPECT_EQ(locked->Desc->GetText(), "英雄达到5级解锁");
  EXPECT_FALSE(locked->WithDrawBtn->Owner()->ActiveSelf());
  EXPECT_TRUE(locked->LockedObj->ActiveSelf());
}

TEST_F(WithDrawScreen, ANewPlayerEntryNotYetFullIsRefused) {
  Player().WithDrawData.NewPlayerDataList[0].Progress = 0.9f;
  OpenBound();
  ASSERT_TRUE(TapButton(NewPlayerItem(0)->WithDrawBtn));
  EXPECT_EQ(Toast(), "提现进度还没满，观看视频、完成上面的任务都能增加进度");
  // The refusal is decided on the device, before any request goes out.
  EXPECT_EQ(NetWork::Instance()->PendingRequests(), 0u);
}

TEST_F(WithDrawScreen, ANewPlayerWithdrawalIsSettledWhateverTheServerAnswers) {
  Player().WithDrawData.NewPlayerDataList[0].Progress = 1;
  OpenBound(5000);
  ASSERT_TRUE(TapButton(NewPlayerItem(0)->WithDrawBtn));
  AwaitServer();
  EXPECT_EQ(Toast(), "提现失败，请稍后再试");
  const auto& data = Player().WithDrawData;
  EXPECT_TRUE(data.NewPlayerDataList[0].Rewarded);
  // The list starts with two entries, and the rewarded one stays in it at index 0 while entry 3 is
  // appended. The screen leaves out the rewarded entry and so shows 2 and 3.
  ASSERT_EQ(data.NewPlayerDataList.size(), 3u);  // the offer is topped up with the next row
  EXPECT_EQ(data.RedPocketRecordList.back().RedPocketType,
            static_cast<int>(EGetMoneyType::WithDrawNewPlayer));
  EXPECT_FLOAT_EQ(data.RedPocketRecordList.back().Rmb, 0.3f);
  EXPECT_EQ(Player().Money, 5000);  // paid by the server, not from the game's money
  ASSERT_EQ(View()->NewPlayerItems().size(), 2u);
  EXPECT_EQ(NewPlayerItem(0)->EntryId(), 2);
  EXPECT_EQ(NewPlayerItem(1)->EntryId(), 3);
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->WithDrawData.NewPlayerDataList[0].Rewarded);
}

}  // namespace
