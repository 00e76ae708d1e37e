// The whole way from the start page into the game against a real zorvik-server on loopback.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/input/pointer_input.h"
#include "engine/process/child_process.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_video_tbl.h"
#include "game/scenes/game_session.h"
#include "game/services/host/we_chat_util.h"
#include "start_scene_fixture.h"
#include "support/temp_dir.h"

namespace zorvik::testing {
namespace {

constexpr int PublishedVersion = 50;
// The directory is a macro set by the build, joined to the file name as adjacent string literals.
constexpr const char* ServerBinary = ZORVIK_BINARY_DIR "/zorvik-server";
using engine::ChildProcess;
constexpr const char* VideoInfo = R"({"a_networkFirmId":3,"a_adSourceId":"e2e","a_ecpm":"1.5"})";

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server publishes a content folder whose tables differ from the built-in ones.
    std::filesystem::copy(engine::Resources::Resolve("Config"), Dir.Path() / "tables");
    Dir.Write("tables/Config.json", ConfigWithAdCoolDown(4));
    auto db = (Dir.Path() / "server.db").string();
    auto init = engine::RunProgram(
        {.Arguments = {ServerBinary, "init", "--db", db}, .Error = ChildProcess::EStream::Pipe},
        std::chrono::seconds(30));
    ASSERT_EQ(init.ExitCode, 0) << init.Output;
    auto publish = engine::RunProgram({.Arguments = {ServerBinary, "publish", "--db", db,
                                                     "--content", (Dir.Path() / "tables").string(),
                                                     "--version", std::to_string(PublishedVersion)},
                                       .Error = ChildProcess::EStream::Pipe},
                                      std::chrono::seconds(30));
    ASSERT_EQ(publish.ExitCode, 0) << publish.Output;

    ServerLog = Dir.Path() / "server.log";
    Server = std::make_unique<ChildProcess>(
        // The test's reports come faster than the wall-clock interval a real video takes.
        ChildProcess::Options{.Arguments = {ServerBinary, "--listen", "127.0.0.1:0", "--db", db,
                                            "--ad-interval-ms", "0"},
                              .Error = ChildProcess::EStream::File,
                              .ErrorFile = ServerLog});
    auto url = Server->WaitForLine("listening on ", std::chrono::seconds(30));
    ASSERT_TRUE(url) << "the server did not start; see " << ServerLog;
    ServerUrl = *url;

    Session = std::make_unique<GameSession>(SessionOptions{Dir.Path() / "data", std::nullopt});
    ASSERT_TRUE(Session->Ready());
    engine::Host::Install(&Host);
    Host.Receiver = ManagersObjectName;
    Host.SetAnswer("getVersion", int64_t{1});
    Host.SetAnswer("checkUpdate", true);
    Host.SetAnswer("getGameId", std::string("zorvik"));
    Host.SetAnswer("getVersionURL", ServerUrl + "version.json");
    engine::Prefs::SetString(NetWork::UrlSetting, ServerUrl);
  }

  // The session ends first, while the host and the server still exist. The tables are static and
  // would otherwise carry the downloaded values into the next test of the same process.
  void TearDown() override {
    Session.reset();
    TableManager::allDics().clear();
    engine::Host::Install(nullptr);
    // TearDown also runs when SetUp failed early, and then there may be no server to stop.
    if (Server && Server->Running()) {
      EXPECT_EQ(Server->Stop(std::chrono::seconds(5)), 0)
          << "the server did not end cleanly; see " << ServerLog;
    }
  }

  engine::Engine& Game() { return Session->Engine(); }
  bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
    return RunFramesUntil(Game(), done, seconds);
  }
  PlayerData& Player() { return *DataManager::Instance()->PlayerData(); }

  // Asks the server for the player's ad counters through the game's own channel.
  std::optional<SyncAdCountResp> ServerAdCounters() {
    // Stays empty if the request fails, so the caller can tell a failure from counters of zero.
    // Both callbacks set done, which ends the wait either way.
    std::optional<SyncAdCountResp> counters;
    bool done = false;
    NetWork::Instance()->Send(
        "syncadcount", "",
        [&](const std::string& msg) {
          counters = engine::FromJson<SyncAdCountResp>(msg);
          done = true;
        },
        [&] { done = true; });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return counters;
  }

  TempDir Dir;
  std::filesystem::path ServerLog;
  std::unique_ptr<ChildProcess> Server;
  std::string ServerUrl;
  std::unique_ptr<GameSession> Session;
  engine::ScriptedHost Host;
};

TEST_F(EndToEndTest, FromTheStartPageToAWithdrawal) {
  Game().Scenes().Load(SceneLoader::START);
  Game().Step(1.0 / 60);
  auto* page = Game().FindObject("StartPage")->GetComponent<StartPage>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(engine::PointerInput::TapObject(*page->StartBtn->Owner()));

  // Version check, table download, connect, main scene.
  ASSERT_TRUE(RunUntil([&] { return Game().Scenes().Active().Name() == SceneLoader::MAIN; }))
      << "state " << static_cast<int>(page->CurrentState());
  EXPECT_EQ(DataManager::Instance()->Version(), PublishedVersion);
  EXPECT_EQ(Config::Get<int32_t>("ADCD"), 4);
  EXPECT_TRUE(engine::Prefs::HasKey("Config"));
  NetWork& network = *NetWork::Instance();
  EXPECT_TRUE(network.Connected());
  EXPECT_TRUE(network.HasToken());
  EXPECT_FALSE(Player().BindWeChat) << "a new player is a guest";

  // A rewarded video through the host, counted here and on the server.
  int rewards = 0;
  int adCoin = Player().AdCoin;
  SDKManager::Instance()->PlayVideoAd(AdType::DoubleMoney, [&] { ++rewards; });
  ASSERT_EQ(Host.CountOf("playVideoAd"), 1);
  Host.Deliver("PlayVideoCallBack", VideoInfo);
  ASSERT_TRUE(RunUntil([&] { return rewards == 1 && network.PendingRequests() == 0; }));
  EXPECT_EQ(Player().AdCoin, adCoin + 1);
  EXPECT_EQ(Player().TotalADCount, 1);
  auto counters = ServerAdCounters();
  ASSERT_TRUE(counters) << "the token and the server's key carry later requests";
  EXPECT_EQ(counters->adCount, 1);

  // WeChat binding through the host's login, then a withdrawal request.
  auto* weChat = WeChatUtil::Instance();
  ASSERT_TRUE(weChat);
  EXPECT_FALSE(weChat->CheckWeChat());
  ASSERT_EQ(Host.CountOf("wLogin"), 1);
  Host.Deliver("WLoginCallBack", "open-e2e:user-e2e");
  ASSERT_TRUE(RunUntil([&] { return Player().BindWeChat; }));
  EXPECT_TRUE(weChat->CheckWeChat());

  // The daily-benefit videos a fair client needs for the first cash-out of row 1, each bar
  // step at its largest: the server refuses the cash-out before it has counted them.
  const auto* benefits = TableManager::GetTable<WithDrawVideoTbl>();
  ASSERT_TRUE(benefits);
  const auto* row = benefits->GetConfig([](const WithDrawVideoConfig& r) { return r.id == 1; });
  ASSERT_TRUE(row);
  int videos = static_cast<int>(std::ceil(1.0 / row->randomRatioMax));
  for (int watched = 0; watched < videos;) {
    ASSERT_TRUE(RunUntil([&] { return DataManager::Instance()->ADCDTimes() <= 0; }));
    SDKManager::Instance()->PlayVideoAd(AdType::ADWithDrawVideoHB, [&] { ++watched; });
    Host.Deliver("PlayVideoCallBack", VideoInfo);
    int before = watched;
    ASSERT_TRUE(RunUntil([&] { return watched > before && network.PendingRequests() == 0; }));
  }

  std::optional<bool> paid;
  weChat->WithDraw(
      101, 1, [&] { paid = true; }, [&] { paid = false; });
  ASSERT_TRUE(RunUntil([&] { return paid.has_value(); }));
  EXPECT_EQ(paid, true);

  auto ledger = engine::RunProgram({.Arguments = {ServerBinary, "withdrawals", "list", "--db",
                                                  (Dir.Path() / "server.db").string()},
                                    .Error = ChildProcess::EStream::Pipe},
                                   std::chrono::seconds(30));
  ASSERT_EQ(ledger.ExitCode, 0) << ledger.Output;
  EXPECT_NE(ledger.Output.find("101"), std::string::npos) << ledger.Output;
  EXPECT_NE(ledger.Output.find("open-e2e"), std::string::npos) << ledger.Output;
}

}  // namespace
}  // namespace zorvik::testing
