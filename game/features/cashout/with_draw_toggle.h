#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/rules/tables/withdraw_tbl.h"

namespace zorvik {

class WithDrawView;
class LocalizationManager;

// One row of the main cash-out ladder; a click asks the view to select it.
class WithDrawToggle : public engine::Component {
 public:
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Text> Amount;
  LocalizationManager* Lang = nullptr;

  void BindData(const WithDrawConfig& withDrawItem, WithDrawView& view);

  const WithDrawConfig* Config() const { return _config; }
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool isOn) { _isOn = isOn; }

 protected:
  void Awake() override;

 private:
  const WithDrawConfig* _config = nullptr;
  engine::Ref<WithDrawView> _view;
  bool _isOn = false;
};

}  // namespace zorvik
