/*
 * Drives the daily-benefits page, where each table row is a cash-out whose bar fills a little with
 * every video watched, and where free energy can be claimed. Rows, record entries and on-screen
 * items correspond by index, and opening the page is what creates missing entries and binds items
 * to them. Changes to the table are therefore made before opening. Tests that change a record
 * entry afterwards either refresh the item or call its click handler directly. Cash-out requests
 * are refused by the fixture's server, so the tests show what is booked even then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout_fixture.h"
#include "engine/log.h"
#include "engine/ui/slider.h"
#include "game/features/cashout/daily_benefits_view.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/config_tbl.h"
#include "game/rules/tables/withdraw_video_tbl.h"

using namespace zorvik;

namespace {

class DailyBenefits : public zorvik::testing::CashOutTest {
 protected:
  static std::string Path(const std::string& widget) {
    return ViewPath("ui_withDrawVideo", widget);
  }
  // Looks the view up on each call, so the page must have been opened before this or Item is used.
  DailyBenefitsView* View() {
    return FindAny("Canvas/UIManager/ui_withDrawVideo")->GetComponent<DailyBenefitsView>();
  }
  DailyBenefitsItem* Item(size_t index) { return View()->Items().at(index).Get(); }
  // Gives the loaded table itself, not a copy, so a test can change a row and the page will see
  // it. The cast is unchecked and relies on the class name leading to this table type.
  std::vector<WithDrawVideoConfig>& Rows() {
    return static_cast<WithDrawVideoTbl&>(*TableManager::allDics()[WithDrawVideoTbl::ClassName])
        .list;
  }
  float SliderOf(size_t index) { return Item(index)->progressSlider->Value(); }
  // The advert wait is set to zero first so that two videos can be watched one after the other.
  void WatchBenefitVideo() {
    DataManager::Instance()->SetADCDTimes(0);
    View()->ClickWatchAds();
    WatchVideo();
  }
};

TEST_F(DailyBenefits, FirstOpeningMakesOneEntryPerRowAndSavesThem) {
  Open("ui_withDrawVideo");
  const auto& rows = Rows();
  ASSERT_EQ(View()->Items().size(), rows.size());
  // Nothing but the opening has happened, so finding the entries in the stored record shows that
  // opening saves them.
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->WithDrawVideoDataList.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(stored->WithDrawVideoDataList[i].Id, rows[i].id);
    EXPECT_EQ(stored->WithDrawVideoDataList[i].LeaveCount, rows[i].number);
    // The same address: an item refers to the table's own row and does not hold a copy.
    EXPECT_EQ(Item(i)->Config(), &rows[i]);
  }
  EXPECT_EQ(Item(1)->priceText->GetText(), "0.5元");
  EXPECT_EQ(Item(1)->showProgressText->GetText(), "进度满即可提现0.5元");
  EXPECT_FALSE(Item(0)->withDrawBtn->Interactable);  // an empty bar cannot be cashed out
}

TEST_F(DailyBenefits, RowsAddedToTheTableGetEntriesOnTheFirstOpening) {
  // A record from when the table had a single row: id, progress, finished and cash-outs left.
  // Opening must add the others behind it without touching it.
  Player().WithDrawVideoDataList = {{Rows()[0].id, 0.5f, false, 1}};
  Open("ui_withDrawVideo");
  ASSERT_EQ(Player().WithDrawVideoDataList.size(), Rows().size());
  EXPECT_EQ(Player().WithDrawVideoDataList[0].Progress, 0.5f);  // kept as it was
  EXPECT_EQ(SliderOf(0), 0.5f);
  EXPECT_EQ(Player().WithDrawVideoDataList.back().Id, Rows().back().id);
}

TEST_F(DailyBenefits, EveryVideoMovesEveryRowByItsOwnStepAndSaves) {
  Open("ui_withDrawVideo");
  WatchBenefitVideo();
  EXPECT_EQ(CurrentView(), "ui_tipsView");
  EXPECT_EQ(TextOf(ViewPath("ui_tipsView", "DesLabel")), "观看成功，所有档位的提现进度都增加了");
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  for (size_t i = 0; i < Rows().size(); ++i) {
    float progress = stored->WithDrawVideoDataList[i].Progress;
    // Each row draws its own random step between its two limits. The bars began at 0, so after one
    // video the progress is the step itself.
    EXPECT_GE(progress, Rows()[i].randomRatioMin);
    EXPECT_LE(progress, Rows()[i].randomRatioMax);
    EXPECT_EQ(SliderOf(i), progress);
  }
  EXPECT_EQ(Player().TotalADCount, 0);  // daily-benefit videos do not count towards the ladders
}

TEST_F(DailyBenefits, ARefusedVideoMovesNothing) {
  Open("ui_withDrawVideo");
  View()->ClickWatchAds();
  RefuseVideo();
  for (const auto& entry : Player().WithDrawVideoDataList) EXPECT_EQ(entry.Progress, 0);
}

TEST_F(DailyBenefits, ARowWithNoCashOutsStopsShortOfFull) {
  Rows()[0].number = 0;
  // Equal limits take the chance out of the step. Two videos would make 0.6 + 0.6 = 1.2, but a row
  // with no cash-outs is held at 0.99, just short of enabling its button.
  Rows()[0].randomRatioMin = Rows()[0].randomRatioMax = 0.6f;
  Open("ui_withDrawVideo");
  WatchBenefitVideo();
  // Closes the notice that the first video brought up, so the page is in front again.
  UIManager::Instance()->CloseUI(nullptr);
  WatchBenefitVideo();
  EXPECT_FLOAT_EQ(Player().WithDrawVideoDataList[0].Progress, 0.99f);
  EXPECT_FALSE(Item(0)->withDrawBtn->Interactable);
}

TEST_F(DailyBenefits, CashOutsUseUpTheRowEvenWhenTheServerIsUnreachable) {
  Rows()[0].number = 2;
  Open("ui_withDrawVideo");
  // A reference into the record's list. It stays good because the page is already open and no more
  // entries are added.
  auto& entry = Player().WithDrawVideoDataList[0];
  entry.LeaveCount = 2;
  for (int cashOut = 1; cashOut <= 2; ++cashOut) {
    SCOPED_TRACE(cashOut);
    // Anything from 1 up is a full bar. The record does not redraw the page by itself, so the item
    // has to be updated before its button can be tapped.
    entry.Progress = 1.2f;
    Item(0)->updateItemProgress(entry);
    ASSERT_TRUE(Item(0)->withDrawBtn->Interactable);
    ASSERT_TRUE(TapButton(Item(0)->withDrawBtn));
    AwaitServer();
    EXPECT_EQ(Toast(), "提现失败，请稍后再试");
    // The refused request still uses up a cash-out, empties the bar and adds a record: 2 left
    // becomes 1, then 0.
    EXPECT_EQ(entry.LeaveCount, 2 - cashOut);
    EXPECT_EQ(entry.Progress, 0);
    const RedPocketRecord& record = Player().WithDrawData.RedPocketRecordList.back();
    EXPECT_EQ(record.RedPocketType, static_cast<int>(EGetMoneyType::DailyBenifit));
    EXPECT_EQ(record.Rmb, Rows()[0].amount);
  }
  // The last cash-out finishes the row: the button gives way to the rewarded mark, and this is
  // saved too.
  EXPECT_TRUE(entry.Finished);
  EXPECT_TRUE(Item(0)->Rewarded->ActiveSelf());
  EXPECT_FALSE(Item(0)->withDrawBtn->Owner()->ActiveSelf());
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->WithDrawVideoDataList[0].Finished);
}

TEST_F(DailyBenefits, ACashOutButtonDoesNothingWhileItsRequestIsOut) {
  Rows()[0].number = 2;
  Open("ui_withDrawVideo");
  auto& entry = Player().WithDrawVideoDataList[0];
  entry.LeaveCount = 2;
  entry.Progress = 1.2f;
  size_t records = Player().WithDrawData.RedPocketRecordList.size();
  // Calls the handler directly, three times without a frame between, so the answer cannot arrive
  // in the meantime. Only the first call sends a request.
  for (int tap = 0; tap < 3; ++tap) Item(0)->ClickWithDraw();
  EXPECT_EQ(NetWork::Instance()->PendingRequests(), 1u);
  EXPECT_TRUE(Item(0)->RequestInFlight());
  AwaitServer();
  EXPECT_FALSE(Item(0)->RequestInFlight());
  // One request, one cash-out: 2 becomes 1, and with one left the row is not finished.
  EXPECT_EQ(entry.LeaveCount, 1);
  EXPECT_FALSE(entry.Finished);
  EXPECT_EQ(Player().WithDrawData.RedPocketRecordList.size(), records + 1);
}

TEST_F(DailyBenefits, ABarShortOfFullAsksTheServerNothing) {
  Open("ui_withDrawVideo");
  auto& entry = Player().WithDrawVideoDataList[0];
  entry.Progress = 0.5f;
  // The handler makes its own check and does not count on the button being disabled, which a
  // direct call goes around.
  Item(0)->ClickWithDraw();
  EXPECT_EQ(NetWork::Instance()->PendingRequests(), 0u);  // not full yet: nothing is asked
}

TEST_F(DailyBenefits, FreeEnergyWaitsForItsCoolDown) {
  // A chance of 0 keeps adverts out of the claim, so the energy is paid at once.
  SetConfig("EnergyFSADPro", "0");
  Open("ui_withDrawVideo");
  int energy = Player().Energy;
  int allowance = Player().TodayEnergyCount;
  ASSERT_TRUE(Tap(Path("achieveTiliBtn")));
  EXPECT_EQ(Player().Energy, energy + 1);
  EXPECT_EQ(Player().TodayEnergyCount, allowance - 1);
  EXPECT_EQ(Toast(), "体力+1");
  EXPECT_EQ(StoredRecord()->TodayEnergyCount, allowance - 1);

  Run(10);
  ASSERT_TRUE(Tap(Path("achieveTiliBtn")));
  EXPECT_EQ(Toast(), "体力正在准备中，请19秒后再领取");  // 30 s less the ten and a frame
  EXPECT_EQ(Player().Energy, energy + 1);

  // Together with the ten seconds above this passes the 30-second wait.
  Run(20.1);
  energy = Player().Energy;      // the grid's own energy clock has run meanwhile
  View()->ClickAchieveEnergy();  // the page may be under a notice by now
  EXPECT_EQ(Player().Energy, energy + 1);
  // Two less, not three: the claim refused during the wait used none of the allowance.
  EXPECT_EQ(Player().TodayEnergyCount, allowance - 2);
}

TEST_F(DailyBenefits, TheAdvertChanceOfAFreeEnergyClaimIsARequiredSetting) {
  auto& settings = static_cast<ConfigTbl&>(*TableManager::allDics()[ConfigTbl::ClassName]).list;
  // Removes the setting before the page opens. It is looked up only when a claim is made, so the
  // opening itself still works.
  std::erase_if(settings, [](const ConfigConfig& row) { return row.key == "EnergyFSADPro"; });
  Open("ui_withDrawVideo");
  int energy = Player().Energy;
  int allowance = Player().TodayEnergyCount;
  // Has to exist before the tap, since it can only hold what is logged while it is alive.
  engine::LogCapture log;
  ASSERT_TRUE(Tap(Path("achieveTiliBtn")));
  EXPECT_TRUE(log.Contains("不存在的配置,key:EnergyFSADPro"));
  EXPECT_EQ(Player().Energy, energy);  // the claim stops before it pays
  EXPECT_EQ(Player().TodayEnergyCount, allowance);
}

TEST_F(DailyBenefits, TheLastAllowanceDisablesTheButtonAtOnce) {
  Player().TodayEnergyCount = 1;
  Open("ui_withDrawVideo");
  ASSERT_TRUE(Interactable(Path("achieveTiliBtn")));
  View()->ClickAchieveEnergy();
  EXPECT_FALSE(Interactable(Path("achieveTiliBtn")));
  // With the wait cleared, the used-up allowance is the only thing left to stop the second claim,
  // even when the handler is called past the disabled button.
  Player().DailyFLBtnCountDown = 0;
  int energy = Player().Energy;
  View()->ClickAchieveEnergy();
  EXPECT_EQ(Player().Energy, energy);
}

TEST_F(DailyBenefits, LuckyClaimsAlternateFullScreenAndInterstitialAds) {
  // A chance of 1 makes each claim show an advert, so the order of the two kinds can be seen.
  SetConfig("EnergyFSADPro", "1");
  Open("ui_withDrawVideo");
  int energy = Player().Energy;
  std::vector<std::string> ads;
  for (int claim = 0; claim < 3; ++claim) {
    // The counts below must cover this claim alone; without clearing, the first full-screen advert
    // would be counted again in later rounds.
    host.ClearCalls();
    Player().DailyFLBtnCountDown = 0;
    View()->ClickAchieveEnergy();
    if (host.CountOf("playFullScreen")) ads.push_back("full");
    if (host.CountOf("showInteractionAd")) ads.push_back("interstitial");
    if (host.CountOf("playFullScreen")) EndFullScreenAd();
  }
  EXPECT_EQ(ads, (std::vector<std::string>{"full", "interstitial", "full"}));
  // Both kinds pay the same: one energy for each of the three claims.
  EXPECT_EQ(Player().Energy, energy + 3);
}

TEST_F(DailyBenefits, ALaterOpeningRebindsTheSameItemsToTheRecord) {
  Open("ui_withDrawVideo");
  DailyBenefitsItem* first = Item(0);
  UIManager::Instance()->CloseUI(nullptr);
  // Changed while the page is closed, so the bar can only show 0.4 if opening reads the record
  // again.
  Player().WithDrawVideoDataList[0].Progress = 0.4f;
  Open("ui_withDrawVideo");
  // The very same item, not a new one in its place. Making items anew on each opening would also
  // double the count checked next if the old ones stayed.
  EXPECT_EQ(Item(0), first);
  EXPECT_EQ(View()->Items().size(), Rows().size());
  EXPECT_EQ(SliderOf(0), 0.4f);
}

}  // namespace
