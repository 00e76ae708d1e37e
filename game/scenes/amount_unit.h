#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

// The unit after an amount on a pop-up whose reward kind shows only in its icon: energy after
// the flask, coins after a red pocket or a coin, pieces after a chip.
class AmountUnit : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;

  static std::string UnitKeyOf(const std::string& sprite) {
    if (sprite == "ui_icon_tlz" || sprite == "ui_icon_reward_energy") return "unit_energy";
    if (sprite == "ui_icon_ysj_3" || sprite == "ui_icon_ysj_4" || sprite == "ui_icon_reward_chip")
      return "unit_chip";
    if (sprite == "ui_icon1_zuanshi") return "unit_diamond";
    if (sprite.empty()) return "";
    return "unit_money";
  }

 protected:
  void LateUpdate() override {
    auto* unit = Owner()->GetComponent<engine::Text>();
    engine::Image* icon = Icon.Get();
    if (!unit || !icon) return;
    std::string key = UnitKeyOf(icon->GetSprite() ? icon->GetSprite()->Name : "");
    if (key != _key) unit->SetText(key.empty() ? "" : LocalizationManager::GetStringOf(key));
    _key = key;
  }

 private:
  std::string _key = "-";
};

}  // namespace zorvik
