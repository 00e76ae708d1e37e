#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/localization_manager.h"
#include "support/main_scene_fixture.h"

namespace zorvik::testing {

// A returning player on the main page, with helpers for the event views: tables replaced by
// small rows of the test's own, widgets read by path, videos out of their cool-down.
class EventViewTest : public MainSceneTest {
 protected:
  // A returning player with strong heroes on the grid, so that the battle under the views is
  // not lost while a test runs the clock.
  void StartDefended(int level = 30) {
    StartReturningPlayer(level, 10, {{0, 30}, {1, 30}, {2, 30}, {3, 30}});
  }
  static void ReplaceTable(const std::string& name, const std::string& rows) {
    TableManager::RefreshTbl(name, rows);
  }
  static std::string Text(const char* key) { return LocalizationManager::GetStringOf(key); }
  static std::string Toast(const char* key) { return "toast:" + Text(key); }
  // What the message box reports, for the messages that must not be missed.
  static std::string Confirmation(const char* key) { return "confirmation:" + Text(key); }

  void Open(const std::string& view) {
    UIManager::Instance()->ReturnHome();
    UIManager::Instance()->ShowUI(view);
  }
  template <class View>
  View* Current() {
    return dynamic_cast<View*>(UIManager::Instance()->CurrentUI());
  }
  std::string TextAt(const std::string& path) {
    engine::GameObject* object = engine.FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<engine::Text>()->GetText() : "";
  }
  float SliderAt(const std::string& path) {
    engine::GameObject* object = engine.FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<engine::Slider>()->Value() : -1;
  }
  bool ShownAt(const std::string& path) {
    engine::GameObject* object = engine.FindPath(path);
    return object && object->ActiveInHierarchy();
  }
  bool Enabled(const std::string& path) {
    engine::GameObject* object = engine.FindPath(path);
    return object && object->GetComponent<engine::Button>()->Interactable;
  }
  // Taps an object by the path a script or `zorvik drive` would use.
  bool TapPath(const std::string& path) {
    engine::GameObject* target = engine.FindPath(path);
    EXPECT_TRUE(target && target->ActiveInHierarchy()) << path;
    if (!target || !target->ActiveInHierarchy()) return false;
    bool landed = engine::PointerInput::TapObject(*target);
    engine.Step(Frame);
    return landed;
  }
  // Waits out the cool-down between two rewarded videos.
  void AfterVideoCoolDown() { Run(3.1); }
  // Takes the red-pocket pop-up's amount without a video.
  void TakeMoneyPlainly() {
    Run(GetMoneyView::EscapeSeconds + 0.1);
    ASSERT_TRUE(TapPath("ui_getmoney//SmallGetBtn"));
  }
  // Every button under the view is reached by "view//Parent/Button".
  void ExpectButtonsReachable(const std::string& view) {
    engine::GameObject* root = engine.FindPath(view);
    ASSERT_NE(root, nullptr) << view;
    int buttons = 0;
    std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* object) {
      if (object->GetComponent<engine::Button>() && object->ActiveInHierarchy()) {
        ++buttons;
        std::string path = view + "//" + object->Parent()->Name() + "/" + object->Name();
        EXPECT_EQ(engine.FindPath(path), object) << path;
      }
      for (engine::GameObject* child : object->Children()) visit(child);
    };
    visit(root);
    EXPECT_GT(buttons, 0) << view;
  }
};

}  // namespace zorvik::testing
