#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/rules/cashout/with_draw_new_player_data.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/services/ui/ui_item_base.h"

namespace zorvik {

class LocalizationManager;
struct PlayerData;

// One entry of the new-player ladder: locked until its level, then filled by videos and taken
// through the take action its view gives it.
class WithDrawNewPlayerItem : public UIItemBase {
 public:
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::Text> RewardName;
  engine::Ref<engine::Text> ValueText;
  engine::Ref<engine::Slider> Progress;
  engine::Ref<engine::Button> WithDrawBtn;
  engine::Ref<engine::GameObject> LockedObj;

  void Init(const WithDrawNewPlayerData& itemData, std::function<void()> rewardAction);

  const WithDrawNewPlayerConfig* Config() const { return _config; }
  int EntryId() const { return _itemData.id; }

 protected:
  void Awake() override;

 private:
  WithDrawNewPlayerData _itemData;  // a copy: the record's list may change under the item
  const WithDrawNewPlayerConfig* _config = nullptr;
  LocalizationManager* _lang = nullptr;
  PlayerData* _player = nullptr;
  std::function<void()> _rewardAction;
};

}  // namespace zorvik
