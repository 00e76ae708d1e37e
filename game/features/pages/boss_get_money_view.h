#pragma once

#include "engine/ui/button.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_getbossmoney": pays the oldest pending boss red pocket, always against a rewarded video.
// A pocket leaves the record's list only once its video has succeeded.
class BossGetMoneyView : public UIBase {
 public:
  static constexpr double EscapeSeconds = 2;
  static constexpr const char* EscapeRoutine = "ShowClose";

  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> GetMoneyButton;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void OnAfterShow() override;
  void Claim();

 private:
  engine::Routine ShowClose();
};

}  // namespace zorvik
