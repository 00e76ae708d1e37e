#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ui/ui_manager.h"
#include "support/main_scene_fixture.h"

namespace zorvik::testing {

// A returning player on the main page, ready to open the cash-out screens. The game server
// refuses every request at once, as a lost connection would.
class CashOutTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    StartReturningPlayer(6, 10);
    engine.Step(Frame);
    UIManager::Instance()->ReturnHome();  // the sign-in view asked for on entry is not ours
  }

  void Open(const std::string& view) {
    UIManager::Instance()->ShowUI(view, {});
    Run(0.2);
  }

  std::string Toast() {
    engine::GameObject* text = FindAny("TipsCanvas/Tips/TipsText");
    return text ? text->GetComponent<engine::Text>()->GetText() : "";
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* object = FindAny(path);
    return object ? object->GetComponent<engine::Text>()->GetText() : "<missing>";
  }
  bool Interactable(const std::string& path) {
    engine::GameObject* object = FindAny(path);
    return object && object->GetComponent<engine::Button>()->Interactable;
  }
  // Taps a button that has no path of its own, such as one of a list's entries.
  bool TapButton(const engine::Ref<engine::Button>& button) {
    if (!button) return false;
    bool landed = engine::PointerInput::TapObject(*button->Owner());
    engine.Step(Frame);
    return landed;
  }
  // Lets the refused request come back and its handlers run.
  void AwaitServer() {
    for (int i = 0; i < 300 && NetWork::Instance()->PendingRequests() > 0; ++i) engine.Step(Frame);
    engine.Step(Frame);
  }
};

}  // namespace zorvik::testing
