#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_getFreeEnergy": offers "FreeEnergyCount" energy for a rewarded video; opened when the
// player buys without energy.
class GetFreeEnergyView : public UIBase {
 public:
  engine::Ref<engine::Button> SureBtn;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Text> Des;
  engine::Ref<engine::Text> Count;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void Claim();

  int32_t EnergyCount() const { return energyCount; }

 private:
  int32_t energyCount = 0;
};

}  // namespace zorvik
