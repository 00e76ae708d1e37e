#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_tipsView": a message box. Argument: [the message, any value shown through its text form].
class TipsPage : public UIBase {
 public:
  engine::Ref<engine::Button> SureBtn;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Text> DesLabel;
  // Told the text of every message box as it opens, for a script that reads what was shown.
  std::function<void(const std::string& message)> OnShown;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  // The text form of a view argument: texts as they are, numbers in decimal, flags as
  // "True"/"False", anything else empty.
  static std::string TextOf(const std::any& value);
};

}  // namespace zorvik
