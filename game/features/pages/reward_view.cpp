/*
 * Fills the pop-up that announces a reward and may follow it with an interstitial ad. OnEnter maps
 * the reward type to a text and a sprite, then rolls for the ad if no video was watched. Both
 * buttons lead to Close, which for money also has the main page play its arrival effects.
 */
#include "game/features/pages/reward_view.h"

#include "game/features/pages/feed_ad_lock.h"
#include "game/features/pages/main_page.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/config.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void RewardView::Init() {
  engine::Ref<RewardView> self(this);
  auto close = [self] {
    if (RewardView* view = self.Get()) view->Close();
  };
  if (CloseBtn) CloseBtn->OnClick.AddListener(close);
  if (SureButton) SureButton->OnClick.AddListener(close);
}

void RewardView::OnEnter(const UIArgs& obj) {
  _type = ArgOr<ERewardType>(obj, 0, ERewardType::Energy);
  _num = ArgOr<int32_t>(obj, 1, 0);
  // Some openers pass just two arguments, as GetMoneyView does in audit mode; the reward then
  // counts as not paid by a video.
  _ad = obj.size() >= 3 && ArgOr<bool>(obj, 2, false);

  std::string key;
  std::string sprite;
  bool showNum = true;
  switch (_type) {
    case ERewardType::Energy:
      key = "message_des_energy";
      sprite = _energySp;
      break;
    case ERewardType::Money:
      key = "message_des_money";
      sprite = InAudit() ? _zuanshiSp : _redpacketSp;
      break;
    case ERewardType::MaxLevel:
      key = "message_des_maxLevel";
      sprite = _energySp;
      break;
    case ERewardType::WinPhone_PhoneChip:
      key = "message_des_phoneChip";
      sprite = _phoneChipSp;
      break;
    case ERewardType::WinPhone_MoneyChip:
      key = "message_des_moneyChip";
      sprite = _moneyChipSp;
      break;
    default:
      // Other types leave the number as it was, with an empty description and no sprite.
      showNum = false;
      break;
  }
  if (showNum && Num) Num->SetText(std::to_string(_num));
  if (Des) Des->SetText(key.empty() ? std::string() : LocalizationManager::GetStringOf(key));
  if (engine::Image* icon = ItemIcon.Get()) {
    AtlasManager* atlas = AtlasManager::Instance();
    icon->SetSprite(atlas && !sprite.empty() ? atlas->GetSprite(sprite) : nullptr);
    icon->SetNativeSize();
  }

  LockForFeedAd(SureButton, CloseBtn);

  // Cancels an ad still waiting from an earlier opening, even if this one schedules none.
  StopRoutine(InteractionAdRoutine);
  if (!_ad && Utils::RandomResult(Config::Get<float>("RewardViewInteractionAdPro", 0.0f))) {
    // A routine of the view: closing the pop-up before the delay cancels the ad.
    StartRoutine(
        Utils::DelayInvoke(SDKManager::PlayInteractionAd,
                           Config::Get<float>("RewardViewInteractionAdDelaySeconds", 0.0f)),
        InteractionAdRoutine);
  }
}

void RewardView::Close() {
  CloseView();
  if (_type != ERewardType::Money) return;
  if (MainPage* page = MainPage::Instance()) {
    page->ShowFlyRed();
    // addMoney is false because the opener has paid already; true would pay the amount twice. The
    // type passed here is therefore not used for any payment.
    page->ShowJumpMoney(_num, EGetMoneyType::Board, false);
  }
}

}  // namespace zorvik
