/*
 * Tests SDKManager between the game and a scripted host. A test starts an ad or a login, delivers
 * the host's answer with Host.Deliver, and runs a frame, because the answer is handled only then.
 * Rewards, counters, the cool-down and the mask can be checked right after that frame, while the
 * "addadcount" report reaches the fake server later and has to be waited for. The last tests use
 * the plain network fixture and cover audit mode, the host's method names and quitting.
 */
#include "game/services/host/sdk_manager.h"

#include <gtest/gtest.h>

#include "fake_game_server.h"
#include "game/services/host/audit_hide.h"
#include "game/services/ui/mask.h"
#include "game/services/ui/tips_view.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik::testing {
namespace {

// Leaves out a_adSourceIndex, which the report fills with 0, and adds a member the game does not
// know, which must not make the description unreadable.
constexpr const char* VideoInfo = R"({"a_networkFirmId":8,"a_adSourceId":"src-1","a_ecpm":"12.5",)"
                                  R"("a_unknownMember":3})";

// The rewarded-video flow against a game server stand-in that records the "addadcount" bodies.
class SdkManagerTest : public ConnectedTest {
 protected:
  void SetUp() override {
    ConnectedTest::SetUp();
    auto* maskObject = engine::GameObject::Create("Mask");
    // Kept inactive while it is put together, so that MaskImage is set before the component
    // becomes active.
    maskObject->SetActive(false);
    MaskView = maskObject->AddComponent<Mask>();
    MaskView->MaskImage = WidgetFactory::MakeImage(maskObject, "MaskImage", {720, 1280});
    maskObject->SetActive(true);
  }

  // One "id body" text per call, with the body decrypted. The fake server does not record
  // "connect", so the list starts empty.
  std::vector<std::string> ReportsSoFar() {
    std::vector<std::string> reports;
    for (const auto& call : Fake.Calls()) reports.push_back(call.Id + " " + call.Body);
    return reports;
  }

  // Plays a video to its end as the host would answer it.
  void WatchVideo(AdType type, std::function<void()> reward, const std::string& answer) {
    // While a cool-down runs the video is refused, so tests that play several in a row clear it
    // first. An empty answer means that the video failed; other text counts as watched, even when
    // it cannot be parsed.
    Sdk->PlayVideoAd(type, std::move(reward));
    Host.Deliver("PlayVideoCallBack", answer);
    RunFrames(1);
  }

  Mask* MaskView = nullptr;
};

TEST_F(SdkManagerTest, AWatchedVideoCountsReportsCoolsDownAndPays) {
  const PlayerData& player = *Data->PlayerData();
  // Copied because `player` refers to the live record, which changes when the video is counted.
  int adCoin = player.AdCoin, total = player.TotalADCount, rewards = 0;
  Sdk->PlayVideoAd(AdType::DoubleMoney, [&] { ++rewards; });
  EXPECT_TRUE(MaskView->IsShown());
  ASSERT_EQ(Host.CountOf("playVideoAd"), 1);
  EXPECT_EQ(engine::HostCallText(Host.CallsTo("playVideoAd")[0]), "playVideoAd(1)");
  // Asking for the video pays nothing yet; the reward waits for the host's answer.
  EXPECT_EQ(rewards, 0);

  engine::LogCapture log;
  Host.Deliver("PlayVideoCallBack", VideoInfo);
  RunFrames(1);
  EXPECT_TRUE(log.Contains("reward video success"));
  EXPECT_FALSE(MaskView->IsShown());
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(player.AdCoin, adCoin + 1);
  EXPECT_EQ(player.TotalADCount, total + 1);
  // The cool-down is set to 3 when the answer is handled and loses 1/60 in the same frame, which
  // leaves about 2.983.
  EXPECT_FLOAT_EQ(Data->ADCDTimes(), 3 - 1.0f / 60) << "the cool-down restarted and ran a frame";
  ASSERT_TRUE(RunUntil([&] { return !ReportsSoFar().empty(); }));
  auto report = ReportsSoFar().at(0);
  // Only the beginning is compared, up to the last value that VideoInfo supplies.
  EXPECT_TRUE(report.starts_with(
      R"(addadcount {"adType":1,"aAdInfo":{"a_networkFirmId":8,"a_adSourceId":"src-1",)"
      R"("a_adSourceIndex":0,"a_ecpm":"12.5",)"))
      << report;
}

// Both withdrawal types are reported as adType 2, where the other videos in these tests send 1.
// The local coin and total stay as they were, but the report still goes out.
TEST_F(SdkManagerTest, DailyBenefitVideosReportTheirOwnCounterAndCountNothingHere) {
  const PlayerData& player = *Data->PlayerData();
  for (AdType type : {AdType::ADWithDrawVideoHB, AdType::ADWithDrawVideoTL}) {
    int adCoin = player.AdCoin, total = player.TotalADCount;
    // Clears what the previous pass may have left, which would refuse this video.
    Data->SetADCDTimes(0);
    WatchVideo(type, nullptr, VideoInfo);
    EXPECT_EQ(player.AdCoin, adCoin);
    EXPECT_EQ(player.TotalADCount, total);
  }
  ASSERT_TRUE(RunUntil([&] { return ReportsSoFar().size() == 2; }));
  for (const auto& report : ReportsSoFar())
    EXPECT_TRUE(report.starts_with(R"(addadcount {"adType":2,)")) << report;
}

// The pending video is dropped together with its reward, so a later answer has nothing to pay. The
// coin stays, no cool-down starts, and the mask is taken away.
TEST_F(SdkManagerTest, AFailedVideoPaysNothingAndTellsThePlayer) {
  const PlayerData& player = *Data->PlayerData();
  int adCoin = player.AdCoin, rewards = 0;
  engine::LogCapture log;
  WatchVideo(
      AdType::Roulette, [&] { ++rewards; }, "");
  EXPECT_TRUE(log.Contains("reward video fail"));
  EXPECT_TRUE(log.Contains("toast:" + LocalizationManager::GetStringOf("rewardadfail")));
  EXPECT_FALSE(MaskView->IsShown());
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(player.AdCoin, adCoin);
  EXPECT_FALSE(Sdk->HasPendingRewardVideo());
  // Nothing can be waited for when no report is expected, so a fixed number of frames gives a
  // wrong one time to arrive.
  RunFrames(20);
  EXPECT_TRUE(ReportsSoFar().empty());
  EXPECT_LE(Data->ADCDTimes(), 0) << "no cool-down after a failed video";
}

// The text is not empty, so the video counts as watched. The report then carries default values,
// such as 0 for a_networkFirmId.
TEST_F(SdkManagerTest, AnUnreadableVideoDescriptionStillCountsAndPays) {
  int rewards = 0;
  engine::LogCapture log;
  WatchVideo(
      AdType::Seven, [&] { ++rewards; }, "not json");
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(log.Contains("unreadable"));
  ASSERT_TRUE(RunUntil([&] { return !ReportsSoFar().empty(); }));
  EXPECT_TRUE(
      ReportsSoFar()[0].starts_with(R"(addadcount {"adType":1,"aAdInfo":{"a_networkFirmId":0,)"));
}

// The second video is accepted because the cool-down starts with a successful answer, not with the
// request. It replaces the pending reward, so the first answer pays `second` and the next one
// finds nothing to pay.
TEST_F(SdkManagerTest, OnlyTheLastOfTwoVideosStartedBackToBackPays) {
  int first = 0, second = 0;
  Sdk->PlayVideoAd(AdType::DoubleMoney, [&] { ++first; });
  Sdk->PlayVideoAd(AdType::ADMoney, [&] { ++second; });
  Host.Deliver("PlayVideoCallBack", VideoInfo);
  Host.Deliver("PlayVideoCallBack", VideoInfo);
  RunFrames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Lets the report's request finish before the fixture is taken down.
  Settle();
}

TEST_F(SdkManagerTest, OnlyAVideoTheGameAskedForCounts) {
  struct Case {
    const char* name;
    int asked;     // videos asked for
    int answered;  // successful answers delivered
  };
  for (Case c :
       {Case{"an answer with no video asked for", 0, 1}, Case{"two answers for one video", 1, 2}}) {
    SCOPED_TRACE(c.name);
    Data->SetADCDTimes(0);
    const PlayerData& player = *Data->PlayerData();
    int adCoin = player.AdCoin, total = player.TotalADCount, exp = player.Exp;
    int level = player.PlayerLevel, rewards = 0;
    // The list keeps growing over both cases, so the count before this one is the base.
    size_t reports = ReportsSoFar().size();
    for (int i = 0; i < c.asked; ++i) Sdk->PlayVideoAd(AdType::DoubleMoney, [&] { ++rewards; });
    engine::LogCapture log;
    for (int i = 0; i < c.answered; ++i) Host.Deliver("PlayVideoCallBack", VideoInfo);
    RunFrames(1);
    // Rewards, coin and total follow the videos asked for, not the answers: 0 in the first case, 1
    // in the second.
    EXPECT_EQ(rewards, c.asked);
    EXPECT_EQ(player.AdCoin, adCoin + c.asked);
    EXPECT_EQ(player.TotalADCount, total + c.asked);
    // With no video asked for, experience and level must stay put too. The other case does not
    // compare them.
    if (c.asked == 0) {
      EXPECT_TRUE(player.Exp == exp && player.PlayerLevel == level);
    }
    // One answer too many in both cases: 1 - 0 and 2 - 1.
    EXPECT_EQ(log.Count("no video was asked for"), c.answered - c.asked);
    RunFrames(20);
    EXPECT_EQ(ReportsSoFar().size(), reports + c.asked);
    EXPECT_FALSE(MaskView->IsShown());
  }
}

TEST_F(SdkManagerTest, TheCoolDownToastShowsTheSecondsLeftRoundedUp) {
  struct Case {
    float left;
    int shown;
  };
  // 0.2 shows as 1 and 2.3 as 3, while a full 3.0 stays 3 and does not become 4.
  for (Case c : {Case{0.2f, 1}, Case{2.3f, 3}, Case{3.0f, 3}}) {
    Data->SetADCDTimes(c.left);
    engine::LogCapture log;
    int rewards = 0;
    Sdk->PlayVideoAd(AdType::DoubleMoney, [&] { ++rewards; });
    EXPECT_TRUE(
        log.Contains("toast:" + LocalizationManager::GetStringFormatOf("adcdtiming", {c.shown})))
        << c.left;
    EXPECT_FALSE(MaskView->IsShown());
    // A refused video leaves no reward behind that a later answer could pay. The host is not
    // called at all, as the count after the loop shows.
    EXPECT_FALSE(Sdk->HasPendingRewardVideo());
  }
  EXPECT_EQ(Host.CountOf("playVideoAd"), 0);
}

// The other tests find the toasts in the log; here a TipsView exists and must show the same texts,
// first the cool-down and then the failure.
TEST_F(SdkManagerTest, TheBridgeToastsAppearOnScreen) {
  auto* root = engine::GameObject::Create("Tips");
  auto* toast = root->AddComponent<TipsView>();
  toast->TipsText = WidgetFactory::MakeLabel(root, "TipsText", {580, 60}, {}, "", 28);
  toast->Bg = WidgetFactory::MakeImage(root, "Bg", {600, 70});

  Data->SetADCDTimes(2.3f);
  Sdk->PlayVideoAd(AdType::DoubleMoney, nullptr);
  RunFrames(1);
  EXPECT_TRUE(toast->Showing());
  EXPECT_EQ(toast->TipsText->GetText(), LocalizationManager::GetStringFormatOf("adcdtiming", {3}));

  // Otherwise the video would be refused and the cool-down text would appear again.
  Data->SetADCDTimes(0);
  WatchVideo(AdType::DoubleMoney, nullptr, "");
  EXPECT_TRUE(toast->TipsText->Owner()->ActiveSelf());
  EXPECT_EQ(toast->TipsText->GetText(), LocalizationManager::GetStringOf("rewardadfail"));
}

TEST_F(SdkManagerTest, AVideoWithinTheCoolDownIsRefusedAndAfterItPlays) {
  WatchVideo(AdType::DoubleMoney, nullptr, VideoInfo);
  Sdk->PlayVideoAd(AdType::DoubleMoney, nullptr);
  EXPECT_EQ(Host.CountOf("playVideoAd"), 1);
  // Just past the cool-down of 3 seconds, in game time.
  Game.RunSeconds(3.1);
  Sdk->PlayVideoAd(AdType::DoubleMoney, nullptr);
  EXPECT_EQ(Host.CountOf("playVideoAd"), 2);
}

TEST_F(SdkManagerTest, FullScreenSkipIsExactlyTheTextTrue) {
  struct Case {
    const char* msg;
    bool skip;
  };
  for (Case c : {Case{"true", true}, Case{"True", false}, Case{"", false}, Case{"false", false}}) {
    std::vector<bool> skips;
    Sdk->PlayFullScreenAd([&](bool skip) { skips.push_back(skip); });
    Host.Deliver("PlayFullScreenCallBack", c.msg);
    // The same answer again must not reach the callback, which was used up by the first; `skips`
    // therefore holds a single value.
    Host.Deliver("PlayFullScreenCallBack", c.msg);
    RunFrames(1);
    EXPECT_EQ(skips, std::vector<bool>{c.skip}) << c.msg;
  }
  EXPECT_EQ(Host.CountOf("playFullScreen"), 4);
}

// The host's text is passed on unchanged, colon included. The second answer finds no callback and
// is ignored.
TEST_F(SdkManagerTest, TheLoginAnswerGoesToThePendingCallbackOnce) {
  std::vector<std::string> codes;
  Sdk->WLogin([&](const std::string& code) { codes.push_back(code); });
  EXPECT_EQ(Host.CountOf("wLogin"), 1);
  Host.Deliver("WLoginCallBack", "open:user");
  Host.Deliver("WLoginCallBack", "again:later");
  RunFrames(1);
  EXPECT_EQ(codes, std::vector<std::string>{"open:user"});
}

TEST_F(SdkManagerTest, AFeedAdKeepsThePopUpLockedForTheConfiguredTime) {
  bool locked = false, unlocked = false;
  Sdk->PlayFeedAd([&] { locked = true; }, [&] { unlocked = true; });
  // The first callback has run by the time PlayFeedAd returns, without a frame.
  EXPECT_TRUE(locked);
  EXPECT_EQ(Host.CountOf("showFeedAd"), 1);
  // The lock has to end between 2.4 and 2.6 seconds of game time; the margin on both sides keeps
  // the test off the exact frame.
  Game.RunSeconds(2.4);
  EXPECT_FALSE(unlocked);
  Game.RunSeconds(0.2);
  EXPECT_TRUE(unlocked);
}

TEST_F(NetworkTest, AuditModeFromTheStoredFlagOrTheHostsReviewDate) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    std::string auditTime;
    bool expected;
  };
  // The fixture's clock stands at 10:00 on 2024-03-10, so the 11th is still ahead and the 10th has
  // begun. A stored flag decides before the date is looked at, in both directions. A missing date,
  // or one with a month 13, does not turn audit mode on.
  const Case cases[] = {
      {"stored 1", 1, "2000-01-01", true},
      {"stored 0 beats a future date", 0, "2030-01-01", false},
      {"a future review date", std::nullopt, "2024-03-11", true},
      {"the review day has begun", std::nullopt, "2024-03-10", false},
      {"no date", std::nullopt, "", false},
      {"not a date", std::nullopt, "2024-13-01", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The store outlives a pass of the loop, so the flag of the case before is removed.
    Store->DeleteKey(DataManager::InAuditKey);
    if (c.stored) Store->SetInt(DataManager::InAuditKey, *c.stored);
    Host.SetAnswer("auditTime", c.auditTime);
    // CheckAuditTime can leave the mode untouched, so each case starts from a known one.
    Sdk->SetInAudit(false);
    Sdk->CheckAuditTime();
    EXPECT_EQ(Sdk->InAudit(), c.expected);
  }
  Store->DeleteKey(DataManager::InAuditKey);
  Host.SetAnswer("auditTime", std::string("2000-01-01"));
  Sdk->SetInAudit(true);
  Sdk->CheckAuditTime();
  EXPECT_TRUE(Sdk->InAudit()) << "a passed date leaves the mode as it was";
}

TEST_F(NetworkTest, HostMethodsAreCalledByNameWithTheirArguments) {
  struct Case {
    std::function<void()> call;
    const char* expected;
  };
  const Case cases[] = {
      {[] { SDKManager::ClickLogin(); }, "clickLogin()"},
      {[] { SDKManager::SDKRegister("g-1"); }, "SDKRegister(\"g-1\")"},
      {[] { SDKManager::SDKLogin("g-1"); }, "SDKLogin(\"g-1\")"},
      {[] { SDKManager::GameEntrance(); }, "gameEntrance()"},
      {[] { SDKManager::LevelUp(4); }, "levelUp(4)"},
      {[] { SDKManager::GetRedPocket(1500); }, "getRedPocket(1500)"},
      {[] { SDKManager::Guide(2); }, "guide(2)"},
      {[] { SDKManager::UIEvent("ui_main", "GetBtn"); }, "uiEvent(\"ui_main\", \"GetBtn\")"},
      {[] { SDKManager::PlayInteractionAd(); }, "showInteractionAd()"},
      {[] { SDKManager::PlayBannerAd(); }, "showBannerAd()"},
      {[] { SDKManager::CloseBannerAd(); }, "closeBannerAd()"},
      {[] { SDKManager::CloseFeedAd(); }, "closeFeedAd()"},
      {[] { SDKManager::ShowRecommendationList(); }, "showRecommendationList()"},
  };
  for (const auto& c : cases) {
    // Leaves only this case's call in the list, which makes index 0 the right one and a second
    // call visible.
    Host.ClearCalls();
    c.call();
    ASSERT_EQ(Host.Calls().size(), 1u) << c.expected;
    EXPECT_EQ(engine::HostCallText(Host.Calls()[0]), c.expected);
  }
  Host.SetAnswer("checkAudit", true);
  Host.SetAnswer("checkUpdate", true);
  Host.SetAnswer("isWAppInstalled", true);
  Host.SetAnswer("getVersion", int64_t{12});
  Host.SetAnswer("getVersionURL", std::string("http://127.0.0.1:1/version.json"));
  Host.SetAnswer("auditTime", std::string("2024-05-01"));
  EXPECT_TRUE(SDKManager::BeCheckAudit());
  EXPECT_TRUE(SDKManager::BeCheckUpdate());
  EXPECT_TRUE(SDKManager::isWAppInstalled());
  EXPECT_EQ(SDKManager::GetVersion(), 12);
  EXPECT_EQ(SDKManager::GetVersionURL(), "http://127.0.0.1:1/version.json");
  EXPECT_EQ(SDKManager::GetAuditTime(), "2024-05-01");
  EXPECT_EQ(SDKManager::GetGameId(), "zorvik");
  // The host gives this value encrypted and GetAs decrypts it. The text beyond ASCII shows that
  // its bytes survive the round trip.
  Host.SetAnswer("getAs", Cryption(SDKManager::GetCryptionKey()).ConductEncryption("秘密 as"));
  EXPECT_EQ(SDKManager::GetAs(), "秘密 as");
  EXPECT_EQ(SDKManager::GetCryptionKey(), NetWork::KEY);
}

// The fixture has no view stack to open the quit dialog on, so the name of the view in the log is
// the sign that the message was handled.
TEST_F(NetworkTest, GameQuitWithoutAViewStackIsLoggedNotACrash) {
  engine::LogCapture log;
  Host.Deliver("GameQuit");
  Game.Step(1.0 / 60);
  EXPECT_TRUE(log.Contains("ui_gamequit"));
}

// The mode is set before the object is created, and one frame runs before the check. A new object
// for each mode keeps the first result out of the second.
TEST_F(NetworkTest, AuditHideHidesItsObjectOnlyInAuditMode) {
  for (bool audit : {false, true}) {
    Sdk->SetInAudit(audit);
    auto* cash = engine::GameObject::Create("CashButton");
    cash->AddComponent<AuditHide>();
    Game.Step(1.0 / 60);
    EXPECT_EQ(cash->ActiveSelf(), !audit);
    engine::Destroy(cash);
  }
}

}  // namespace
}  // namespace zorvik::testing
