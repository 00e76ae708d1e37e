#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "game/features/activities/online_process_item.h"
#include "game/features/activities/sign_day_item.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_sign": the seven-day sign-in, one reward per calendar day of the cycle, and today's
// online rewards earned by minutes of play. No arguments. Rewards are paid by "ui_getmoney";
// a day or an online reward is recorded only once that pop-up has paid.
class SignView : public UIBase {
 public:
  engine::Ref<engine::Button> SignButton;
  engine::Ref<engine::Button> OnlineButton;
  engine::Ref<engine::Button> CloseBtn;
  std::vector<engine::Ref<SignDayItem>> SignDayItemList;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void BindValue();
  void ClickClose();
  void ClickSign();
  // Claims the first of today's online rewards that can be claimed.
  void ClickOnline();
  void ClickOnlineButton(size_t index);
  void ClickSignBack();
  void CallBack(int32_t min);

  // The online-reward part, a component on the view's own object.
  OnlineProcessItem* Online() const;
};

}  // namespace zorvik
