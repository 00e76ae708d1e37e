/*
 * Shows one new-player cash-out entry and passes its button on to an action supplied by the owner.
 * The listener is added in Awake and reads the stored action at click time, so calling Init again
 * replaces the action without adding a second listener.
 */
#include "game/features/cashout/with_draw_new_player_item.h"

#include <string>

#include "game/features/grid/current_player.h"
#include "game/rules/common/text_format.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void WithDrawNewPlayerItem::Awake() {
  UIItemBase::Awake();
  engine::Ref<WithDrawNewPlayerItem> self(this);
  if (WithDrawBtn)
    WithDrawBtn->OnClick.AddListener([self] {
      WithDrawNewPlayerItem* item = self.Get();
      if (item && item->_rewardAction) item->_rewardAction();
    });
}

void WithDrawNewPlayerItem::Init(const WithDrawNewPlayerData& itemData,
                                 std::function<void()> rewardAction) {
  _itemData = itemData;
  _config = itemData.Config();
  _lang = LocalizationManager::Instance();
  _player = CurrentPlayer();
  _rewardAction = std::move(rewardAction);
  // Without a table row or a player the widgets keep what they showed before.
  if (!_config || !_player) return;

  if (RewardName)
    RewardName->SetText(LocalizationManager::GetStringFormatOf("money_rule", {_config->amount}));
  // Reaching the unlock level is enough: with unlockLevel 5, level 4 is locked and level 5 is
  // open.
  bool locked = _player->Level < _config->unlockLevel;
  SetShown(LockedObj, locked);
  SetShown(WithDrawBtn, !locked);
  if (Desc)
    Desc->SetText(
        locked ? LocalizationManager::GetStringFormatOf("withdraw_lockdesc", {_config->unlockLevel})
               : LocalizationManager::GetStringOf("withdraw_unlock"));
  if (Progress) Progress->SetValue(_itemData.Progress);
  // Two decimals at most: "70.45%", not every digit of the float.
  if (ValueText)
    ValueText->SetText(
        FormatComposite("{0}%", {std::stod(FixedText(_itemData.Progress * 100.0, 2))}));
}

}  // namespace zorvik
