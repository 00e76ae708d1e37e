#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "game/features/cashout/daily_benefits_item.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_withDrawVideo", no arguments: free energy one point at a time with a cool-down, and the
// cash-out rows that every daily-benefit video fills a little.
class DailyBenefitsView : public UIBase {
 public:
  static constexpr const char* FillPageInvoke = "FillPage";
  static constexpr double FillPageDelaySeconds = 0.1;

  engine::Ref<engine::Button> achieveTiliBtn;
  engine::Ref<engine::Button> watchAdsBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::GameObject> Grid;
  engine::Prefab ItemObj;
  engine::Ref<engine::ScrollRect> Scroll;
  int32_t DailyFLAchieveEnergyBtnCD = 30;  // seconds

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void ClickAchieveEnergy();
  void ClickWatchAds();
  const std::vector<engine::Ref<DailyBenefitsItem>>& Items() const { return _itemList; }

 private:
  void FillPage();
  void EnableEnergyButton();
  void OnVideoWatched();

  std::vector<engine::Ref<DailyBenefitsItem>> _itemList;
  bool _playFull = true;  // which ad the next lucky claim shows
};

}  // namespace zorvik
