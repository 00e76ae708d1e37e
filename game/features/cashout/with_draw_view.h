#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/features/cashout/red_record_item.h"
#include "game/features/cashout/with_draw_new_player_item.h"
#include "game/features/cashout/with_draw_toggle.h"
#include "game/rules/tables/withdraw_tbl.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_withdraw", no arguments: the player's money, the new-player ladder paid by the game
// server, the main ladder settled on the device with the task that blocks its next row, the
// rules and the money records.
class WithDrawView : public UIBase {
 public:
  // The condition that blocks a row: its type (1 sign, 2 level, 3 videos, -1 none), the
  // player's value and the row's threshold.
  struct WithDrawItemInfo {
    int status = -1;
    int schedule = 0;
    int needSchedule = 0;
    WithDrawItemInfo() = default;
    WithDrawItemInfo(const WithDrawConfig& config, std::pair<int, int> record);
  };

  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> GoToMoneyRecordButton;
  engine::Ref<engine::Button> GoToNoticeButton;
  engine::Ref<engine::Button> GetMoneyBtn;
  engine::Ref<engine::Button> SignBtn;
  engine::Ref<engine::Button> LevelUpBtn;
  engine::Ref<engine::Button> PlayVideoBtn;
  engine::Ref<engine::Button> ExplainCloseBtn;
  engine::Ref<engine::Button> RecordCloseBtn;
  engine::Ref<engine::Text> CurrentMoney;
  engine::Ref<engine::Text> CurrentMoney1;
  engine::Ref<engine::Text> ExtraTitle;
  engine::Ref<engine::Text> ExtraDes;
  engine::Ref<engine::GameObject> ExtraObj;
  engine::Ref<engine::GameObject> ExplainViewObj;
  engine::Ref<engine::GameObject> Record;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> NewPlayerContent;
  engine::Ref<engine::GameObject> RecordContent;
  engine::Prefab WithDrawToggleObj;
  engine::Prefab WithDrawNewPlyaerObject;
  engine::Prefab RecordItem;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  // A row was touched: the selection always goes to the lowest row not yet taken.
  void Switch(const WithDrawConfig& config);
  void ClickGetMoney();
  void ClickSign();
  void DoWithDrawTask();

  const WithDrawConfig* SelectedConfig() const { return _config; }
  const WithDrawItemInfo& ItemInfo() const { return _withDrawItemInfo; }
  const std::vector<engine::Ref<WithDrawToggle>>& Toggles() const { return _withDrawItems; }
  const std::vector<engine::Ref<WithDrawNewPlayerItem>>& NewPlayerItems() const {
    return _newPlayerItems;
  }
  const std::vector<engine::Ref<RedRecordItem>>& RecordItems() const { return _recordItems; }
  bool NewPlayerRequestInFlight(int entryId) const { return _newPlayerInFlight.contains(entryId); }

 protected:
  void Update() override;

 private:
  void ShowExtra();
  void GoHome();
  void ClearNewPlayerList();
  void BuildNewPlayerList();
  void ClearLadder();
  void BuildLadder();
  void BuildRecordList();
  void TakeNewPlayer(int entryId);
  void OnNewPlayerAnswered(int entryId);

  const WithDrawConfig* _config = nullptr;
  // New-player entries whose request is with the game server: their take button does nothing.
  std::set<int> _newPlayerInFlight;
  WithDrawItemInfo _withDrawItemInfo;
  std::vector<engine::Ref<WithDrawToggle>> _withDrawItems;
  std::vector<engine::Ref<WithDrawNewPlayerItem>> _newPlayerItems;
  std::vector<engine::Ref<RedRecordItem>> _recordItems;
};

}  // namespace zorvik
