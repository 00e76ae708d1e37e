#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_getmoney": the red-pocket pop-up that pays money. Arguments: [int amount, EGetMoneyType,
// then optionally three std::function<void()> actions: on close, on a plain claim, on a claim
// paid by a video]. Depending on the source and the amount the player claims freely, must
// watch a video, or may watch one to double the amount; a way out appears after two seconds.
class GetMoneyView : public UIBase {
 public:
  using Action = std::function<void()>;
  static constexpr double EscapeSeconds = 2;
  static constexpr const char* EscapeRoutine = "ShowEscape";

  engine::Ref<engine::Text> MoneyCount;
  engine::Ref<engine::Text> Source;  // where the money comes from, as the money records say
  engine::Ref<engine::Text> AdDoubleGetCount;
  engine::Ref<engine::Image> MoneyIcon;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Button> GetBtn;
  engine::Ref<engine::Button> AdGetBtn;
  engine::Ref<engine::Button> AdDoubleGetBtn;
  engine::Ref<engine::Button> SmallGetBtn;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void OnAfterShow() override;

  void BindValue();
  void ClickGet();
  void ClickAdGet();
  void ClickAdDoubleGet();
  void ClickClose();
  void GetMoney(int64_t rewardMoney, bool watchedAd);

  int32_t Money() const { return _money; }
  EGetMoneyType Type() const { return _type; }
  bool NeedsAd() const { return _ad; }
  bool DoubleAd() const { return _doubleAd; }

 private:
  engine::Routine ShowEscape();
  // Pays on `view` (when it still exists) and runs the feature's action, saved as one write.
  static void PayThenRun(GetMoneyView* view, int64_t rewardMoney, bool watchedAd, Action action);

  int32_t _money = 0;
  EGetMoneyType _type = EGetMoneyType::Board;
  int32_t _adMoneyLimit = 500;
  Action _onClose;
  Action _onGet;
  Action _onAdGet;
  bool _ad = false;
  bool _doubleAd = false;
};

}  // namespace zorvik
