/*
 * Runs the real start scene through the start button and checks which way the page goes: straight
 * to the connect, through a table download, to the new-package panel, or into audit mode. Each
 * test first sets what the web server will answer, then calls Launch, presses start and steps
 * frames with RunUntil until a visible result appears. Afterwards it compares the request
 * counters, the in-memory store, the log and the calls that reached the game server. The answers
 * and counters are shared with the web server's handlers, so they are touched under one mutex.
 */
#include "game/features/startup/start_page.h"

#include <gtest/gtest.h>

#include "fake_game_server.h"
#include "game/rules/tables/config.h"
#include "start_scene_fixture.h"

namespace zorvik::testing {
namespace {

// The start page against a stand-in game server and a web server for the version file and
// the table bundle.
class StartPageTest : public StartSceneTest {
 protected:
  // The base set-up scripts the host first; this adds the address of the version file. The
  // handlers read the answer fields at request time, so a test can still change them after the
  // server has started.
  void SetUp() override {
    StartSceneTest::SetUp();
    Web.Http.Get("/version.json", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(Mutex);
      ++VersionRequests;
      response.status = VersionStatus;
      response.set_content(VersionText, "application/json");
    });
    Web.Http.Get("/tables/9", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(Mutex);
      ++TableRequests;
      response.status = TablesStatus;
      response.set_content(TablesText, "text/plain");
    });
    Web.Start();
    Host.SetAnswer("getVersionURL", Web.Url("/version.json"));
  }

  // The scripted host reports version 1, so 1 counts as current and 9 as newer. In these tests
  // update type 1 leads to a table download, 2 to the new-package panel, and 3 is unknown to the
  // game. The address in the record is the same for all of them.
  void ServeVersion(int version, int updateType, int audit = 0) {
    std::lock_guard lock(Mutex);
    VersionText =
        engine::ToJson(StartPage::VersionJson{version, updateType, Web.Url("/tables/9"), audit});
  }

  // The bundle travels encrypted: the same kind of JSON sent as plain text is one of the failing
  // cases of BadTablesTest.
  void ServeTables(const TableJson& tables) {
    std::lock_guard lock(Mutex);
    TablesText = AES::Encrypt(engine::ToJson(tables));
  }

  int VersionRequestCount() {
    std::lock_guard lock(Mutex);
    return VersionRequests;
  }
  int TableRequestCount() {
    std::lock_guard lock(Mutex);
    return TableRequests;
  }

  LoopbackServer Web;
  FakeGameServer Fake;
  std::mutex Mutex;
  std::string VersionText;
  int VersionStatus = 200;
  std::string TablesText;
  int TablesStatus = 200;
  int VersionRequests = 0;
  int TableRequests = 0;
};

// The version file is not set up here because it must not be requested at all, which the zero
// count confirms.
TEST_F(StartPageTest, WithoutTheUpdateCheckStartGoesStraightToTheConnect) {
  Host.SetAnswer("checkUpdate", false);
  Launch(Fake.Url());
  EXPECT_EQ(Host.CountOf("clickLogin"), 1);
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_EQ(VersionRequestCount(), 0);
  EXPECT_TRUE(NetWork::Instance()->Connected());
  EXPECT_TRUE(ProgressNeverWentBack());
}

TEST_F(StartPageTest, ACurrentVersionReloadsForTheAuditFlagAndConnects) {
  ServeVersion(1, 1, 0);
  Launch(Fake.Url());
  engine::LogCapture log;
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(log.Contains("检查Version"));
  EXPECT_TRUE(log.Contains("最新版本，进入游戏"));
  EXPECT_EQ(TableRequestCount(), 0);
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(Store->GetInt(DataManager::InAuditKey, -1), 0);
  EXPECT_FALSE(SDKManager::Instance()->InAudit());
  EXPECT_TRUE(ProgressNeverWentBack());
  // Stops the test here if no progress was recorded, since back() on an empty vector is undefined.
  ASSERT_FALSE(Progress.empty());
  EXPECT_GE(Progress.back(), 1.0f);
}

TEST_F(StartPageTest, ANewerTableVersionIsDownloadedStoredAndApplied) {
  ServeVersion(9, 1);
  // The shipped texts are kept whole and one line is added at the end, so the new value of
  // net_error shows that the downloaded text is in use.
  std::string texts = ReadContent("Config/zhhans.txt") + "\nnet_error=线路忙\n";
  ServeTables({{{"Config", ConfigWithAdCoolDown(7)}, {"zhhans", texts}, {"NoSuchTable", "[]"}}});
  Launch(Fake.Url());
  engine::LogCapture log;
  PressStart();
  // Waits for the connection only, so the tables are checked as they stand once the game is
  // connected; the main scene is awaited further down.
  ASSERT_TRUE(RunUntil([&] { return NetWork::Instance()->Connected(); }));
  EXPECT_TRUE(log.Contains("版本低，开始更新:" + Web.Url("/tables/9")));
  EXPECT_TRUE(log.Contains("更新完成，进入游戏"));
  EXPECT_EQ(DataManager::Instance()->Version(), 9);
  EXPECT_EQ(Config::Get<int32_t>("ADCD"), 7);
  EXPECT_EQ(LocalizationManager::GetStringOf("net_error"), "线路忙");
  EXPECT_EQ(Store->GetString("Config"), ConfigWithAdCoolDown(7));
  EXPECT_EQ(Store->GetString("zhhans"), texts);
  EXPECT_EQ(Store->GetString("NoSuchTable"), "[]") << "stored even though no table takes it";
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(ProgressNeverWentBack());
}

// The saved record and a good Config with cool-down 5 are stored before Launch. The bundle then
// attacks four keys: the player record, Config with cut-off JSON, the server address and the sound
// setting. None may change the store. A cool-down of 5 at the end, not the shipped 3, shows that
// the earlier stored table survived the bad one.
TEST_F(StartPageTest, ADownloadNeverOverwritesTheRecordsOrAGoodTableWithBadText) {
  PlayerData saved = PlayerData::CreatePlayerData();
  saved.Level = 7;
  std::string record = Sealed(engine::ToJson(saved), ZORVIK_SAVE_KEY);
  Store->SetString(DataManager::PlayerKey, record);
  Store->SetString("Config", ConfigWithAdCoolDown(5));
  ServeVersion(9, 1);
  ServeTables({{{DataManager::PlayerKey.data(), "garbage"},
                {"Config", "[{\"key\":"},
                {NetWork::UrlSetting.data(), "http://127.0.0.1:9/"},
                {"sound", "0"}}});
  Launch(Fake.Url());
  engine::LogCapture log;
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_EQ(DataManager::Instance()->PlayerData()->Level, 7);
  EXPECT_FALSE(Store->HasKey(std::string(DataManager::PlayerKey) + ".corrupt"));
  EXPECT_EQ(Store->GetString("Config"), ConfigWithAdCoolDown(5));
  EXPECT_EQ(Config::Get<int32_t>("ADCD"), 5);
  EXPECT_EQ(Store->GetString(NetWork::UrlSetting), Fake.Url());
  EXPECT_FALSE(Store->HasKey("sound"));
  EXPECT_TRUE(log.Contains("获取表格出错，生成的json有误 [{\"key\":"));
  EXPECT_TRUE(log.Contains("names a setting of the game and no table"));
}

// One bad reply of the web server, used for the table bundle and for the version file; `what` is a
// label that neither test reads.
struct BadAnswer {
  const char* what;
  int status;
  std::string body;
};

// WithParamInterface adds the parameter to the existing fixture, so the plain TEST_F tests can go
// on using StartPageTest without one.
class BadTablesTest : public StartPageTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadTablesTest, AFailedTableDownloadKeepsTheVersionAndGoesOn) {
  {
    // The lock has its own block because ServeVersion below takes the same mutex, and a std::mutex
    // locked twice by one thread is undefined behaviour.
    std::lock_guard lock(Mutex);
    TablesStatus = GetParam().status;
    TablesText = GetParam().body;
  }
  ServeVersion(9, 1);
  Launch(Fake.Url());
  engine::LogCapture log;
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(log.Contains("更新失败，直接进入游戏"));
  // No version is stored after a failed download, and the cool-down is still the shipped 3.
  EXPECT_FALSE(Store->HasKey(DataManager::VersionKey));
  EXPECT_EQ(Config::Get<int32_t>("ADCD"), 3);
}

INSTANTIATE_TEST_SUITE_P(Answers, BadTablesTest,
                         ::testing::Values(BadAnswer{"missing", 404, "no"},
                                           BadAnswer{"not cipher text", 200, "{\"TableList\":[]}"},
                                           BadAnswer{"cipher text of no table list", 200,
                                                     AES::Encrypt("[1,2]")}));

class BadVersionTest : public StartPageTest, public ::testing::WithParamInterface<BadAnswer> {};

// Covers an error status, JSON of the wrong shape and an empty body. With no record read there is
// no audit flag to store, so its key must stay absent.
TEST_P(BadVersionTest, AnUnreadableOrMissingVersionFileGoesOnWithTheTablesAtHand) {
  {
    std::lock_guard lock(Mutex);
    VersionStatus = GetParam().status;
    VersionText = GetParam().body;
  }
  Launch(Fake.Url());
  engine::LogCapture log;
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(log.Contains("更新失败，直接进入游戏"));
  EXPECT_FALSE(Store->HasKey(DataManager::InAuditKey));
}

INSTANTIATE_TEST_SUITE_P(Answers, BadVersionTest,
                         ::testing::Values(BadAnswer{"missing", 500, "oops"},
                                           BadAnswer{"not a record", 200, "[1]"},
                                           BadAnswer{"empty", 200, ""}));

TEST_F(StartPageTest, ANewPackageShowsThePanelAndOpensItsAddress) {
  ServeVersion(9, 2);
  Launch(Fake.Url());
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return ShowsTips("start_updatepackage"); }));
  ASSERT_TRUE(engine::PointerInput::TapObject(*Page->SureTipBtn->Owner()));
  EXPECT_EQ(Opened, std::vector<std::string>{Web.Url("/tables/9")});
  // The condition never holds, so this just runs frames for the given time, to show that the page
  // stays in Wait and does not connect after the address was opened.
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(Page->CurrentState(), StartPage::State::Wait);
  EXPECT_FALSE(InMainScene());
  EXPECT_TRUE(Fake.Calls().empty());
}

// Type 3 skips the download, although version 9 is newer, and still enters the game.
TEST_F(StartPageTest, AnUnknownUpdateTypeIsLoggedAndTheGameGoesOn) {
  ServeVersion(9, 3);
  Launch(Fake.Url());
  engine::LogCapture log;
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(log.Contains("update type the game does not know (3)"));
  EXPECT_EQ(TableRequestCount(), 0);
}

// Version 1 needs no update, so the only thing that differs from the current-version test is the
// audit argument, 1 in place of 0.
TEST_F(StartPageTest, TheReviewFlagOfTheVersionFileSwitchesAuditModeOn) {
  ServeVersion(1, 1, 1);
  Launch(Fake.Url());
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(SDKManager::Instance()->InAudit());
  EXPECT_EQ(Store->GetInt(DataManager::InAuditKey), 1);
  EXPECT_FALSE(NetWork::Instance()->Connected()) << "audit mode enters without the server";
  EXPECT_TRUE(Fake.Calls().empty());
}

TEST_F(StartPageTest, AFailedConnectOffersARetryUntilItSucceeds) {
  Host.SetAnswer("checkUpdate", false);
  int port = UnusedLoopbackPort();
  Launch("http://127.0.0.1:" + std::to_string(port) + "/");
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return ShowsTips("connect_fail"); }));
  EXPECT_FALSE(InMainScene());
  ASSERT_TRUE(engine::PointerInput::TapObject(*Page->SureTipBtn->Owner()));
  // The panel must be hidden right after the tap; otherwise the next wait could be met by the old
  // message and not by a second failure.
  EXPECT_FALSE(Page->TipsObj->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return ShowsTips("connect_fail"); }));
  // The address changes between two tries, so the last tap succeeds only if a retry uses the
  // current Url.
  NetWork::Instance()->Url = Fake.Url();
  ASSERT_TRUE(engine::PointerInput::TapObject(*Page->SureTipBtn->Owner()));
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  EXPECT_TRUE(NetWork::Instance()->Connected());
}

TEST_F(StartPageTest, TheStartButtonShowsOnlyBeforeItIsPressed) {
  Host.SetAnswer("checkUpdate", false);
  Launch(Fake.Url());
  EXPECT_TRUE(Page->StartBtn->Owner()->ActiveSelf());
  PressStart();
  // Two frames give the page time to react to the press before the button is checked.
  Game.Step(1.0 / 60);
  Game.Step(1.0 / 60);
  EXPECT_FALSE(Page->StartBtn->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace zorvik::testing
