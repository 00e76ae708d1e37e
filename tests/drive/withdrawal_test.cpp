#include <gtest/gtest.h>

#include <string>

#include "drive/drive_suite.h"
#include "drive/game_steps.h"
#include "support/run_process.h"

namespace zorvik::testing {
namespace {

using engine::Json;

// A watched video as the host reports it; each one is an impression of its own.
Json Video(int impression) {
  return {{"a_networkFirmId", 8},
          {"a_adSourceId", "src-1"},
          {"a_showId", "show-" + std::to_string(impression)}};
}
const std::string kEntry = "ui_withdraw/Panel/NewPlayerContent/WithDrawNewPlyaerObject";

class Withdrawal : public DriveSuite {};

// The new player's first cash-out: videos fill its bar, the player binds WeChat through the
// host and the game server, and the request lands in the server's ledger.
TEST_F(Withdrawal, ANewPlayerBindsWeChatAndCashesOutThroughTheServer) {
  auto drive = Launch();
  ASSERT_TRUE(EnterGame(*drive));
  PlayGuide(*drive);
  for (int i = 0; i < 10 && !drive->CurrentView().empty(); ++i) DismissPopUp(*drive);
  // Watched videos fill the new-player bar: each one asked for by a money pop-up's double
  // claim, and reported by the host.
  for (int i = 0; i < 8; ++i) {
    drive->Do({{"cmd", "show"}, {"view", "ui_getmoney"}, {"args", {1, 2}}});
    drive->Click("ui_getmoney/Panel/AdDoubleGetBtn");
    drive->Do({{"cmd", "host.callback"}, {"method", "PlayVideoCallBack"}, {"data", Video(i)}});
    drive->Advance(4);
    for (int j = 0; j < 10 && !drive->CurrentView().empty(); ++j) DismissPopUp(*drive);
  }
  Json player = drive->Player();
  ASSERT_GE(player["WithDrawData"]["NewPlayerDataList"][0]["Progress"].get<double>(), 1.0);
  for (int i = 0; i < 10 && !drive->CurrentView().empty(); ++i) DismissPopUp(*drive);
  drive->Click("MainPage/WithdrawBtn");
  drive->Frames(2);
  ASSERT_EQ(drive->CurrentView(), "ui_withdraw");
  drive->HostCalls();

  // Not bound yet: the press asks the host for a WeChat login and sends no cash-out.
  drive->Click(kEntry + "/WithDrawBtn");
  drive->Frames(1);
  EXPECT_TRUE(Called(drive->HostCalls(), "wLogin"));
  drive->Do({{"cmd", "host.callback"}, {"method", "WLoginCallBack"}, {"data", "open-7:user-7"}});
  drive->Advance(1);
  Json bound = drive->Player();
  ASSERT_EQ(bound["BindWeChat"], true);
  EXPECT_EQ(bound["OpenId"], "open-7");

  drive->Click(kEntry + "/WithDrawBtn");
  drive->Advance(1);
  Json paid = drive->Player();
  EXPECT_EQ(paid["WithDrawData"]["NewPlayerDataList"][0]["Rewarded"], true);
  EXPECT_EQ(drive->Quit(), 0);

  auto ledger = RunProcess({ZORVIK_BINARY_DIR "/zorvik-server", "withdrawals", "list", "--db",
                            (Dir.Path() / "server" / "server.db").string()});
  EXPECT_EQ(ledger.exitCode, 0);
  // One pending request of that player for the first new-player entry, to the bound account.
  EXPECT_NE(ledger.out.find("pending\t" + paid["GUID"].get<std::string>() + "\t1\topen-7\tuser-7"),
            std::string::npos)
      << ledger.out;
}

}  // namespace
}  // namespace zorvik::testing
