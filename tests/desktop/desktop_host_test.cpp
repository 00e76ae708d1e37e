/*
 * Runs the desktop host inside an engine that the tests step by hand. A host call by name opens an
 * overlay, a tap or the passing of time ends it, and the answer reaches a receiver object as a
 * method name with a text. Messages arrive only when a frame runs, so the tests read them through
 * Delivered, which steps one frame first. Every test gets its own data folder, settings store,
 * receiver and host from the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/host/desktop_host.h"
#include "engine/core/engine.h"
#include "engine/host/host_messages.h"
#include "engine/input/pointer_input.h"
#include "engine/json.h"
#include "engine/settings_store.h"
#include "support/temp_dir.h"

using namespace zorvik;
using app::DesktopHost;
using engine::HostValue;

namespace {

// Stands for the game's object that takes the host's callbacks.
class Receiver : public engine::Component, public engine::HostMessageReceiver {
 public:
  bool OnHostMessage(std::string_view method, const std::string& argument) override {
    // Kept in order of arrival and never cleared, so the tests count all messages since the start
    // of the test.
    Messages.emplace_back(std::string(method), argument);
    return true;
  }
  std::vector<std::pair<std::string, std::string>> Messages;
};

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = engine::SettingsStore::Open(data.Path() / "settings.db");
    engine::Prefs::Install(store.get());
    // The object's name must equal the Receiver option in MakeHost, because the host addresses its
    // callbacks by that name.
    receiver = engine::GameObject::Create("GameManagers")->AddComponent<Receiver>();
    host = MakeHost();
  }
  void TearDown() override {
    engine::PointerInput::Cancel();
    // Prefs was given a bare pointer to the store, so it is taken back before the fixture's
    // members are destroyed.
    engine::Prefs::Install(nullptr);
  }
  std::unique_ptr<DesktopHost> MakeHost() {
    DesktopHost::Options options;
    options.DataDir = data.Path();
    options.ServerUrl = "http://127.0.0.1:4000/";
    options.Receiver = "GameManagers";
    // The running times in the tests are chosen around these two lengths, 5 seconds for a video
    // and 4 for a full-screen advert; changing one means changing them too.
    options.VideoSeconds = 5;
    options.FullScreenSeconds = 4;
    return std::make_unique<DesktopHost>(options);
  }
  engine::GameObject* Find(const std::string& path) {
    engine::GameObject* root = engine.FindObject(app::HostOverlays::ObjectName);
    // Null when the overlays' root object is not there, as well as when the path leads nowhere.
    return root ? root->Find(path) : nullptr;
  }
  bool Tap(const std::string& path) {
    engine::GameObject* object = Find(path);
    // False for a button that is missing or hidden, so a successful tap also shows that the button
    // was there to be pressed.
    return object && object->ActiveInHierarchy() && engine::PointerInput::TapObject(*object);
  }
  // The callbacks delivered so far (they arrive at the start of a frame).
  const std::vector<std::pair<std::string, std::string>>& Delivered() {
    engine.Step(1.0 / 60);
    return receiver->Messages;
  }

  // Members are destroyed from the last to the first: the host goes before the store and the
  // engine, and the folder goes last, when the settings file in it is no longer in use.
  zorvik::testing::TempDir data;
  engine::Engine engine;
  std::unique_ptr<engine::SettingsStore> store;
  Receiver* receiver = nullptr;
  std::unique_ptr<DesktopHost> host;
};

TEST_F(DesktopHostTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  host->Call("playVideoAd", {int64_t{7}});
  ASSERT_TRUE(host->Overlays()->IsShowing("VideoAd"));
  // With the frame that Delivered adds, about 4.82 seconds have passed, just short of the 5. The
  // next 0.4 bring it to about 5.22, past the end.
  engine.RunSeconds(4.8);
  EXPECT_TRUE(Delivered().empty()) << "nothing is paid before the end";
  engine.RunSeconds(0.4);
  ASSERT_EQ(Delivered().size(), 1u);
  EXPECT_EQ(receiver->Messages[0].first, "PlayVideoCallBack");
  auto info = engine::ParseJson(receiver->Messages[0].second);
  ASSERT_TRUE(info && info->is_object());
  // The number given to the call comes back at the end of the placement id.
  EXPECT_EQ((*info)["a_placementId"], "desktop_reward_7");
  engine.RunSeconds(1);
  EXPECT_FALSE(host->Overlays()->IsShowing("VideoAd"));
  EXPECT_EQ(Delivered().size(), 1u) << "one answer per video";
}

TEST_F(DesktopHostTest, ClosingAVideoEarlyFailsIt) {
  host->Call("playVideoAd", {int64_t{1}});
  engine.RunSeconds(2);
  ASSERT_TRUE(Tap("VideoAd/CloseBtn"));
  ASSERT_EQ(Delivered().size(), 1u);
  // Closing early still answers, with an empty text in place of the advert's details, so the game
  // is not left waiting.
  EXPECT_EQ(receiver->Messages[0], std::make_pair(std::string("PlayVideoCallBack"), std::string()));
  EXPECT_FALSE(host->Overlays()->IsShowing("VideoAd"));
}

TEST_F(DesktopHostTest, ASecondVideoEndsTheFirstAsFailed) {
  host->Call("playVideoAd", {int64_t{1}});
  host->Call("playVideoAd", {int64_t{2}});
  // No time has passed for the first video, so this answer can only come from the second call
  // pushing it out.
  ASSERT_EQ(Delivered().size(), 1u);
  EXPECT_EQ(receiver->Messages[0].second, "");
  // The second video runs its own full 5 seconds from its call and is paid as usual.
  engine.RunSeconds(5.2);
  ASSERT_EQ(Delivered().size(), 2u);
  EXPECT_NE(receiver->Messages[1].second.find("desktop_reward_2"), std::string::npos);
}

TEST_F(DesktopHostTest, AFullScreenAdIsSkippedOrWatched) {
  host->Call("playFullScreen", {});
  EXPECT_FALSE(Find("FullScreenAd/SkipBtn")->ActiveSelf()) << "no skipping at once";
  engine.RunSeconds(2.1);
  ASSERT_TRUE(Tap("FullScreenAd/SkipBtn"));
  host->Call("playFullScreen", {});
  engine.RunSeconds(4.2);
  const auto& messages = Delivered();
  ASSERT_EQ(messages.size(), 2u);
  // The text tells whether the advert was skipped: "true" for the one ended by the button after
  // 2.1 seconds, "false" for the one that ran its 4 seconds.
  EXPECT_EQ(messages[0],
            std::make_pair(std::string("PlayFullScreenCallBack"), std::string("true")));
  EXPECT_EQ(messages[1],
            std::make_pair(std::string("PlayFullScreenCallBack"), std::string("false")));
}

// As a phone's advert screen, an advert covers the game from the call until the game has its
// answer, watched, skipped or closed early; the game's time stands still meanwhile.
TEST_F(DesktopHostTest, AVideoOrAFullScreenAdvertCoversTheGameUntilItAnswers) {
  // Makes this host the one the engine works with for the test. It is a bare pointer, so it is
  // removed again at the end, before the fixture destroys the host.
  engine::Host::Install(host.get());
  struct Case {
    const char* method;
    double seconds;       // until it ends by itself
    const char* closeBy;  // a button that ends it early, or none
  };
  for (const Case& c : std::vector<Case>{{"playVideoAd", 5, nullptr},
                                         {"playVideoAd", 5, "VideoAd/CloseBtn"},
                                         {"playFullScreen", 4, nullptr},
                                         {"playFullScreen", 4, "FullScreenAd/SkipBtn"}}) {
    SCOPED_TRACE(std::string(c.method) + (c.closeBy ? " closed early" : ""));
    EXPECT_FALSE(host->CoversApp());
    host->Call(c.method, {int64_t{1}});
    EXPECT_TRUE(host->CoversApp());
    double gameTime = engine.Time();
    // Stops at 3.5 seconds of a video and 2.5 of a full-screen advert: both are still playing, and
    // the skip button has had time to appear. Two seconds more lead to 5.5 and 4.5, past either
    // end.
    engine.RunSeconds(c.seconds - 1.5);
    EXPECT_TRUE(host->CoversApp());
    // Compared exactly, since the game's time must not move at all, even though the advert's own
    // time runs on.
    EXPECT_EQ(engine.Time(), gameTime);
    if (c.closeBy)
      ASSERT_TRUE(Tap(c.closeBy));
    else
      engine.RunSeconds(2);
    EXPECT_FALSE(host->CoversApp());
    engine.RunSeconds(1);
    EXPECT_GT(engine.Time(), gameTime);
  }
  engine::Host::Install(nullptr);
}

TEST_F(DesktopHostTest, TheWeChatLoginAnswersTheIdentityOfTheDataFolder) {
  host->Call("wLogin", {});
  ASSERT_TRUE(Tap("WeChatLogin/Card/AllowBtn"));
  ASSERT_EQ(Delivered().size(), 1u);
  // Copies the message, so the answer stays valid for the later comparison when further messages
  // make the vector grow.
  auto [method, answer] = receiver->Messages[0];
  EXPECT_EQ(method, "WLoginCallBack");
  size_t colon = answer.find(':');
  ASSERT_NE(colon, std::string::npos);
  // The answer is two parts joined by a colon, and neither may be empty: the colon is not the
  // first character and, by the next check, not the last.
  EXPECT_GT(colon, 0u);
  EXPECT_LT(colon + 1, answer.size());

  // A later run on the same folder answers the same identity.
  host = MakeHost();
  host->Call("wLogin", {});
  ASSERT_TRUE(Tap("WeChatLogin/Card/AllowBtn"));
  ASSERT_EQ(Delivered().size(), 2u);
  EXPECT_EQ(receiver->Messages[1].second, answer);

  host->Call("wLogin", {});
  ASSERT_TRUE(Tap("WeChatLogin/Card/DenyBtn"));
  ASSERT_EQ(Delivered().size(), 3u);
  EXPECT_EQ(receiver->Messages[2].second, "") << "a refused login answers nothing";
}

TEST_F(DesktopHostTest, AnalyticsEventsAreJsonLinesInTheDataFolder) {
  host->Call("levelUp", {int64_t{3}});
  host->Call("uiEvent", {std::string("ui_main"), std::string("BuyBtn")});
  host->Call("getRedPocket", {2.5});
  // The file is read while the host is still alive, so the events must be written out first.
  host->Analytics().Flush(true);
  std::ifstream file(data.Path() / app::AnalyticsLog::FileName);
  std::vector<engine::Json> lines;
  for (std::string line; std::getline(file, line);) {
    auto json = engine::ParseJson(line);
    ASSERT_TRUE(json && json->is_object()) << line;
    lines.push_back(*json);
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "LevelUp");
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_EQ(lines[1]["event"], "UIEvent");
  EXPECT_EQ(lines[1]["window"], "ui_main");
  EXPECT_EQ(lines[1]["btn"], "BuyBtn");
  EXPECT_EQ(lines[2]["event"], "GetRedPocket");
  EXPECT_DOUBLE_EQ(lines[2]["amount"].get<double>(), 2.5);
  EXPECT_TRUE(lines[0]["time"].is_string());
}

TEST_F(DesktopHostTest, TheVersionAddressAndGameIdComeFromTheSettings) {
  // std::get throws when the value is of another type, so these lines check the type of each
  // answer along with its value.
  EXPECT_EQ(std::get<std::string>(host->Call("getVersionURL", {})),
            "http://127.0.0.1:4000/version.json");
  EXPECT_EQ(std::get<std::string>(host->Call("getGameId", {})), "zorvik");
  EXPECT_TRUE(std::get<bool>(host->Call("checkUpdate", {})));
  // The host is not made anew after this: it has to look the settings up at each call, and a
  // stored value goes before the one it derives from its options.
  engine::Prefs::SetString(DesktopHost::VersionUrlKey, "http://tables.example/v.json");
  engine::Prefs::SetString(DesktopHost::GameIdKey, "zorvik-test");
  engine::Prefs::SetInt(DesktopHost::CheckUpdateKey, 0);
  EXPECT_EQ(std::get<std::string>(host->Call("getVersionURL", {})), "http://tables.example/v.json");
  EXPECT_EQ(std::get<std::string>(host->Call("getGameId", {})), "zorvik-test");
  EXPECT_FALSE(std::get<bool>(host->Call("checkUpdate", {})));
}

TEST_F(DesktopHostTest, BannerAndFeedAdsComeAndGoOnRequest) {
  host->Call("showBannerAd", {});
  host->Call("showFeedAd", {});
  EXPECT_TRUE(host->Overlays()->IsShowing("BannerAd"));
  EXPECT_TRUE(host->Overlays()->IsShowing("FeedAd"));
  host->Call("closeBannerAd", {});
  EXPECT_FALSE(host->Overlays()->IsShowing("BannerAd"));
  // Closing one advert leaves the other alone; each has its own request to close it.
  EXPECT_TRUE(host->Overlays()->IsShowing("FeedAd"));
  host->Call("closeFeedAd", {});
  EXPECT_FALSE(host->Overlays()->IsShowing("FeedAd"));
  host->Call("showInteractionAd", {});
  ASSERT_TRUE(Tap("InterstitialAd/Card/CloseBtn"));
  EXPECT_FALSE(host->Overlays()->IsShowing("InterstitialAd"));
  EXPECT_TRUE(Delivered().empty()) << "these adverts have no callback";
}

TEST_F(DesktopHostTest, AnInterstitialShowsAloneAndNeverOverAVideo) {
  host->Call("showFeedAd", {});
  host->Call("showInteractionAd", {});
  // The feed card gives way in the course of a frame, so one is stepped before looking, and again
  // after the tap that brings the card back.
  engine.Step(1.0 / 60);
  EXPECT_TRUE(host->Overlays()->IsShowing("InterstitialAd"));
  EXPECT_FALSE(host->Overlays()->IsShowing("FeedAd")) << "the feed card waits behind it";
  ASSERT_TRUE(Tap("InterstitialAd/Card/CloseBtn"));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(host->Overlays()->IsShowing("FeedAd"));

  host->Call("playVideoAd", {int64_t{1}});
  // Asked for while the video plays, the interstitial does not show, and the video stays.
  host->Call("showInteractionAd", {});
  engine.Step(1.0 / 60);
  EXPECT_TRUE(host->Overlays()->IsShowing("VideoAd"));
  EXPECT_FALSE(host->Overlays()->IsShowing("InterstitialAd"));
}

TEST_F(DesktopHostTest, NoBannerOrFeedCardIsDrawnOverAVideoOrAFullScreenAdvert) {
  for (const char* advert : {"playVideoAd", "playFullScreen"}) {
    SCOPED_TRACE(advert);
    host->Call(advert, {int64_t{1}});
    // Asked for while the advert plays, as a pop-up opened behind it does.
    host->Call("showBannerAd", {});
    host->Call("showFeedAd", {});
    engine.Step(1.0 / 60);
    EXPECT_FALSE(host->Overlays()->IsShowing("BannerAd"));
    EXPECT_FALSE(host->Overlays()->IsShowing("FeedAd"));
    // One step longer than either advert lasts. The few short frames after it give the overlay
    // time to go and the waiting cards time to appear.
    engine.Step(30);  // the advert ends and its overlay goes
    for (int frame = 0; frame < 3; ++frame) engine.Step(1.0 / 60);
    EXPECT_FALSE(host->Overlays()->IsShowing("VideoAd"));
    EXPECT_FALSE(host->Overlays()->IsShowing("FullScreenAd"));
    // Neither was asked for again: a request made during the advert is held back, not lost.
    EXPECT_TRUE(host->Overlays()->IsShowing("FeedAd"));
    EXPECT_TRUE(host->Overlays()->IsShowing("BannerAd"));
  }
}

}  // namespace
