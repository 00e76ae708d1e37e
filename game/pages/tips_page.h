#pragma once

#include <any>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/ui_base.h"

namespace zorvik {

// "ui_tipsView": a message box. Argument: [the message, any value shown through its text form].
class TipsPage : public UIBase {
 public:
  engine::Ref<engine::Button> SureBtn;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Text> DesLabel;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  // The text form of a view argument: texts as they are, numbers in decimal, flags as
  // "True"/"False", anything else empty.
  static std::string TextOf(const std::any& value);
};

}  // namespace zorvik
