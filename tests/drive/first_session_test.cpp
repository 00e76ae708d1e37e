/*
 * Plays a single launch through the real program: start page, tap, main scene, quit. The order
 * matters, since the player record is refused until EnterGame has tapped the start button, and the
 * files are looked for after Quit has returned and the process is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "drive/drive_client.h"
#include "drive/drive_suite.h"
#include "drive/game_steps.h"

namespace zorvik::testing {
namespace {

using engine::Json;

// When a path occurs twice, the later text wins. Looking up a label that is not shown gives an
// empty string, so the comparison fails with a readable message.
std::map<std::string, std::string> TextMap(DriveClient& drive, const std::string& path) {
  std::map<std::string, std::string> texts;
  for (auto& [at, text] : drive.Texts(path)) texts[at] = text;
  return texts;
}

// A first launch as a player makes it: no server given, so the game starts its own.
TEST(FirstSession, FromTheStartPageToTheMainSceneWithANewRecord) {
  TempDir dir;
  auto phone = dir.Path() / "phone";
  DriveClient drive({"--data-dir", phone.string(), "--clock", kFirstDay, "--seed", "7"});
  ASSERT_EQ(drive.Ready().value("scene", ""), "start");
  EXPECT_TRUE(drive.Ready().value("server", "").starts_with("http://127.0.0.1:"));
  Json start = drive.Do({{"cmd", "objects"}, {"path", "StartPage/StartBtn"}});
  EXPECT_EQ(start["objects"][0]["interactable"], true);
  // Try is used because the refusal is expected here; Do would report it as a failure.
  EXPECT_EQ(drive.Try({{"cmd", "player"}})["ok"], false);  // nothing is loaded before the tap

  ASSERT_TRUE(EnterGame(drive));
  EXPECT_EQ(drive.CurrentView(), "");
  Json player = drive.Player();
  EXPECT_EQ(player["IsNewPlayer"], true);
  EXPECT_EQ(player["GameLevel"], 1);
  EXPECT_EQ(player["LoginDateTime"], kFirstDay);
  drive.Advance(1);  // the counters refresh a few times a second
  auto page = TextMap(drive, "MainPage");
  EXPECT_EQ(page["MainPage/Stage"], "第1关 1/5");
  EXPECT_EQ(page["MainPage/Money"], "0");
  EXPECT_EQ(page["MainPage/Energy/LeaveCount"], "40/50");
  EXPECT_FALSE(TextMap(drive, "Guide/Dialog")["Guide/Dialog/DialogText"].empty());

  // The calls are fetched once and kept, because reading them also clears them in the session.
  Json calls = drive.HostCalls();
  for (const char* method : {"clickLogin", "SDKRegister", "gameEntrance"})
    EXPECT_TRUE(Called(calls, method)) << method;
  // Both stay null when the call never came, which then fails the comparisons below. With repeated
  // calls the last one counts.
  Json login, guide;
  for (const Json& call : calls) {
    if (call["method"] == "SDKLogin") login = call["args"];
    if (call["method"] == "guide") guide = call["args"];
  }
  EXPECT_EQ(login, Json::array({player["GUID"]}));
  EXPECT_EQ(guide, Json::array({1}));

  EXPECT_EQ(drive.Quit(), 0);
  EXPECT_TRUE(std::filesystem::exists(phone / "settings.db"));
  EXPECT_TRUE(
      std::filesystem::exists(phone / "server.db"));  // the game's own server kept its store
}

}  // namespace
}  // namespace zorvik::testing
