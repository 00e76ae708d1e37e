/*
 * Builds the longer moves of a player out of single drive commands: entering the game, following
 * the guide, closing pop-ups and playing until a condition holds. Pop-ups are recognised by view
 * name in one table, and a view not listed there is left open. HeroLevels and Called send nothing;
 * they only read JSON fetched earlier.
 */
#include "drive/game_steps.h"

#include <gtest/gtest.h>

#include <map>

namespace zorvik::testing {

namespace {
using engine::Json;

constexpr double kStepSeconds = 0.5;
constexpr int kHeroCell = 1;  // ItemType::Item

// Per pop-up, the buttons that take it away, in the order a player prefers them.
const std::map<std::string, std::vector<std::string>>& DismissButtons() {
  // Built once and returned by reference, so iterators from separate calls belong to the same map
  // and may be compared.
  static const std::map<std::string, std::vector<std::string>> buttons = {
      {"ui_getmoney", {"SmallGetBtn", "GetBtn", "CloseBtn"}},
      {"ui_reward", {"SureButton", "CloseBtn"}},
      {"ui_adreward", {"CloseBtn"}},
      {"ui_tipsView", {"SureBtn", "CloseBtn"}},
      {"ui_getFreeEnergy", {"CloseBtn"}},
      {"ui_getbossmoney", {"CloseButton"}},
      {"ui_sign", {"CloseBtn"}},
      {"ui_task", {"CloseBtn"}},
      {"ui_withdraw", {"CloseButton"}},
      {"ui_withDrawVideo", {"closeBtn"}},
      {"ui_roulette", {"BackBtn"}},
      {"ui_sevengoal", {"CloseButton"}},
      {"ui_winPhone", {"Close"}},
  };
  return buttons;
}
}  // namespace

bool EnterGame(DriveClient& drive) {
  drive.Click("StartPage/StartBtn");
  // Looks before it waits, up to 20 times half a second, which gives the main scene about ten
  // seconds of game time to appear.
  for (int i = 0; i < 20; ++i) {
    if (drive.Do({{"cmd", "view"}}).value("scene", "") == "main") {
      DismissEntryViews(drive);
      return true;
    }
    drive.Advance(kStepSeconds);
  }
  return false;
}

// Starts from the recorded step, so a guide left halfway can be finished: step 1 buys twice, step
// 2 once, and step 3 goes straight to the merge.
void PlayGuide(DriveClient& drive) {
  int step = drive.Player().value("GuideStep", 0);
  if (step <= 1) drive.Click("Guide/BuyButton");
  if (step <= 2) {
    drive.Frames(2);
    drive.Click("Guide/BuyButton");
  }
  if (step <= 3) {
    drive.Frames(2);
    drive.Drag("Guide/MergeItem1", "Guide/MergeItem2");
  }
  drive.Frames(2);
  drive.Click("Guide/DrawButton");
  drive.Frames(2);
  DismissPopUp(drive);  // the guide ends on the withdrawal screen
}

void DismissEntryViews(DriveClient& drive) {
  drive.Frames(2);
  // The roulette is checked after the sign-in view is closed, with two frames between for a
  // following view to open.
  if (drive.CurrentView() == "ui_sign") {
    DismissPopUp(drive);
    drive.Frames(2);
  }
  if (drive.CurrentView() == "ui_roulette") DismissPopUp(drive);
}

bool DismissPopUp(DriveClient& drive) {
  auto buttons = DismissButtons().find(drive.CurrentView());
  if (buttons == DismissButtons().end()) return false;
  Json objects = drive.Do({{"cmd", "objects"}, {"path", buttons->first}}).value("objects", Json());
  // The names form the outer loop, so preference beats the order of objects: SmallGetBtn is taken
  // before GetBtn even if GetBtn is listed first.
  for (const std::string& name : buttons->second)
    for (const Json& object : objects) {
      std::string path = object.value("path", "");
      // The slash makes the whole name match: "Panel/SmallGetBtn" ends with "GetBtn" but not with
      // "/GetBtn". A button that cannot be pressed yet is passed over for the next choice.
      if (path.ends_with("/" + name) && object.value("interactable", false)) {
        drive.Click(path);
        drive.Frames(1);
        return true;
      }
    }
  return false;
}

bool PlayUntil(DriveClient& drive, const std::function<bool(const engine::Json&)>& done,
               double seconds) {
  // The condition is tested before any time passes, so one that already holds costs nothing. With
  // 1 second it is tested at 0, 0.5 and 1.
  for (double played = 0; played <= seconds; played += kStepSeconds) {
    if (done(drive.Player())) return true;
    DismissPopUp(drive);
    drive.Advance(kStepSeconds);
  }
  return false;
}

std::vector<int> HeroLevels(const Json& record) {
  std::vector<int> levels;
  for (const Json& cell : record.value("ItemDatas", Json::array())) {
    const Json& item = cell["itemData"];
    size_t index = cell.value("index", 0);
    // Cells may come in any order, and the list grows to the highest index seen with 0 in the
    // gaps. A lone level 3 hero in cell 2 gives 0, 0, 3.
    if (levels.size() <= index) levels.resize(index + 1);
    levels[index] = item.value("ItemType", 0) == kHeroCell ? item.value("Level", 0) : 0;
  }
  return levels;
}

bool Called(const Json& calls, const std::string& method) {
  for (const Json& call : calls)
    if (call.value("method", "") == method) return true;
  return false;
}

}  // namespace zorvik::testing
