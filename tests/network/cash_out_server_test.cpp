#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/ui/text.h"
#include "fake_game_server.h"
#include "game/features/cashout/daily_benefits_view.h"
#include "game/features/cashout/with_draw_view.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

// The cash-out screens of the main scene against a stand-in game server on loopback.
class CashOutServer : public zorvik::testing::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    StartReturningPlayer(6, 10);
    UIManager::Instance()->ReturnHome();
    Player().BindWeChat = true;
    NetWork::Instance()->Url = Fake.Url();
    bool connected = false;
    NetWork::Instance()->Connect(Player().GUID, [&](bool ok) { connected = ok; });
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // unconnected.
    ASSERT_TRUE(RunUntil([&] { return connected; }));
  }

  bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      engine.Step(Frame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  void Settle() {
    RunUntil([] { return NetWork::Instance()->PendingRequests() == 0; });
    engine.Step(Frame);
  }
  std::string LastBody() { return Fake.Calls().empty() ? "" : Fake.Calls().back().Body; }
  std::string Toast() {
    return FindAny("TipsCanvas/Tips/TipsText")->GetComponent<engine::Text>()->GetText();
  }
  // The message box a paid withdrawal opens, closed again; empty when none is open.
  std::string TakeConfirmation() {
    auto* ui = UIManager::Instance();
    if (!ui || CurrentView() != "ui_tipsView") return "";
    engine::GameObject* label = FindAny(ViewPath("ui_tipsView", "DesLabel"));
    std::string text = label ? label->GetComponent<engine::Text>()->GetText() : "<no label>";
    ui->CloseUI();
    return text;
  }
  template <class View>
  View* Open(const std::string& name) {
    UIManager::Instance()->ShowUI(name, {});
    Run(0.2);
    return FindAny("Canvas/UIManager/" + name)->GetComponent<View>();
  }

  zorvik::testing::FakeGameServer Fake;
};

TEST_F(CashOutServer, DailyBenefitCashOutsAskForTheirOwnIdsInTurn) {
  Fake.Answer("withdraw", "success", R"({"success":true,"adCoin":7,"adCount":9})");
  auto* view = Open<DailyBenefitsView>("ui_withDrawVideo");
  auto& entry = Player().WithDrawVideoDataList.at(1);  // the second row pays out twice
  DailyBenefitsItem* item = view->Items().at(1).Get();
  for (const std::string id : {"201", "202"}) {
    SCOPED_TRACE(id);
    entry.Progress = 1;
    item->updateItemProgress(entry);
    item->ClickWithDraw();
    Settle();
    ASSERT_FALSE(Fake.Calls().empty());
    EXPECT_EQ(Fake.Calls().back().Id, "withdraw");
    EXPECT_NE(LastBody().find("\"withdrawId\":\"" + id + "\""), std::string::npos) << LastBody();
    EXPECT_EQ(TakeConfirmation(), "提现成功，请留意微信到账通知");
    EXPECT_EQ(Player().AdCoin, 7);
    EXPECT_EQ(Player().TotalADCount, 9);
  }
  EXPECT_TRUE(entry.Finished);
  size_t calls = Fake.Calls().size();
  entry.Progress = 1;
  item->ClickWithDraw();  // nothing left to cash out
  Settle();
  EXPECT_EQ(Fake.Calls().size(), calls);
}

TEST_F(CashOutServer, ANewPlayerWithdrawalSendsTheEntryIdAndIsSettledOnSuccess) {
  Fake.Answer("withdraw", "success", R"({"success":true,"adCoin":0,"adCount":3})");
  Player().WithDrawData.NewPlayerDataList.at(0).Progress = 1;
  auto* view = Open<WithDrawView>("ui_withdraw");
  ASSERT_TRUE(engine::PointerInput::TapObject(*view->NewPlayerItems().at(0)->WithDrawBtn->Owner()));
  engine.Step(Frame);
  Settle();
  ASSERT_FALSE(Fake.Calls().empty());
  EXPECT_EQ(Fake.Calls().back().Id, "withdraw");
  EXPECT_NE(LastBody().find("\"withdrawId\":\"1\""), std::string::npos) << LastBody();
  EXPECT_EQ(TakeConfirmation(), "提现成功，请留意微信到账通知");
  EXPECT_TRUE(Player().WithDrawData.NewPlayerDataList.at(0).Rewarded);
  EXPECT_EQ(Player().TotalADCount, 3);
  EXPECT_EQ(view->NewPlayerItems().at(0)->EntryId(), 2);
}

}  // namespace
