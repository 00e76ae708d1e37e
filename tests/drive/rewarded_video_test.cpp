#include <gtest/gtest.h>

#include <string>

#include "drive/drive_suite.h"
#include "drive/game_steps.h"

namespace zorvik::testing {
namespace {

using engine::Json;

const Json kVideo = {{"a_networkFirmId", 8},       {"a_adSourceId", "src-1"},
                     {"a_ecpm", "12.5"},           {"a_showId", "show-7"},
                     {"a_currency", "CNY"},        {"a_placementId", "boss"},
                     {"a_scenarioRewardNumber", 1}};

// The host calls among `calls` to `method`, with their arguments.
Json CallsTo(const Json& calls, const std::string& method) {
  Json found = Json::array();
  for (const Json& call : calls)
    if (call["method"] == method) found.push_back(call["args"]);
  return found;
}

class RewardedVideo : public DriveSuite {
 protected:
  // Plays to the first boss red pocket and opens its pop-up, which pays only for a video.
  void SetUp() override {
    Drive = Launch();
    ASSERT_TRUE(EnterGame(*Drive));
    PlayGuide(*Drive);
    for (int i = 0; i < 5; ++i) {
      Drive->Click("BuyBtn");
      Drive->Frames(1);
    }
    ASSERT_TRUE(PlayUntil(
        *Drive, [](const Json& player) { return !player["BossRedPocketList"].empty(); }, 150));
    for (int i = 0; i < 20 && Drive->CurrentView() != "ui_getbossmoney"; ++i) {
      if (!DismissPopUp(*Drive) && Drive->CurrentView().empty())
        Drive->Click("MainPage/BossRedPocketBtn");
      Drive->Advance(1);
    }
    ASSERT_EQ(Drive->CurrentView(), "ui_getbossmoney");
    Drive->HostCalls();
    Drive->Tips();
  }

  // Taps the pop-up's video button; whether the host was asked to play a boss video.
  bool AskForVideo() {
    Drive->Click("ui_getbossmoney/Panel/GetMoneyButton");
    Drive->Frames(1);
    return CallsTo(Drive->HostCalls(), "playVideoAd") == Json::array({Json::array({11})});
  }

  void VideoEnds(const Json& data) {
    Drive->Do({{"cmd", "host.callback"}, {"method", "PlayVideoCallBack"}, {"data", data}});
    Drive->Frames(2);
  }

  std::unique_ptr<DriveClient> Drive;
};

TEST_F(RewardedVideo, AWatchedVideoPaysAndIsCountedByTheGameAndTheServer) {
  Json before = Drive->Player();
  int pocket = before["BossRedPocketList"][0];
  std::string guid = before["GUID"];
  auto server = Server.Counters(guid);
  ASSERT_TRUE(server);
  EXPECT_EQ(server->AdCount, 0);

  // A video the player skips pays nothing, counts nothing and leaves the pop-up open.
  ASSERT_TRUE(AskForVideo());
  EXPECT_TRUE(Drive->Shown("Mask/MaskImage"));  // nothing else can be touched meanwhile
  VideoEnds("");
  EXPECT_FALSE(Drive->Shown("Mask/MaskImage"));
  Json tips = Drive->Tips();
  ASSERT_EQ(tips["toasts"].size(), 1u);
  EXPECT_EQ(Drive->Texts("Tips").at(0).second, tips["toasts"][0]);  // on screen
  EXPECT_EQ(Drive->CurrentView(), "ui_getbossmoney");
  Json player = Drive->Player();
  EXPECT_EQ(player["TotalADCount"], before["TotalADCount"]);
  EXPECT_EQ(player["Money"], before["Money"]);
  EXPECT_EQ(Server.Counters(guid)->AdCount, 0);

  ASSERT_TRUE(AskForVideo());
  VideoEnds(kVideo);
  player = Drive->Player();
  EXPECT_EQ(player["TotalADCount"], before["TotalADCount"].get<int>() + 1);
  EXPECT_EQ(player["AdCoin"], before["AdCoin"].get<int>() + 1);
  EXPECT_GE(player["Money"].get<int64_t>(), before["Money"].get<int64_t>() + pocket);
  EXPECT_TRUE(player["BossRedPocketList"].empty());
  EXPECT_EQ(Drive->CurrentView(), "ui_reward");
  server = Server.Counters(guid);
  ASSERT_TRUE(server);
  EXPECT_EQ(server->AdCount, 1);
  EXPECT_EQ(server->AdCoin, player["AdCoin"]);
}

}  // namespace
}  // namespace zorvik::testing
