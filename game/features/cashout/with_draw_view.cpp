/*
 * Runs the cash-out page: on entry it rebuilds the new-player entries, the main ladder and the
 * money records from the player record. A touch on a ladder row ends in Switch, which sets
 * _config, and ShowExtra then derives the blocking condition and its button from the record.
 * ClickGetMoney settles a ladder row on the device at once, while TakeNewPlayer sends a request
 * and leaves the change to OnNewPlayerAnswered. Both paths change the record first and rebuild the
 * affected lists afterwards, because the lists are built from what the record says. Callbacks hold
 * a Ref to the view and test it, as the view may be gone when they run.
 */
#include "game/features/cashout/with_draw_view.h"

#include <algorithm>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/features/grid/current_player.h"
#include "game/rules/common/time_utils.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/host/we_chat_util.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/tips_view.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// Destroys the whole game object of each item, not just its component. An item that is already
// gone yields null from its Ref and is skipped, so clearing twice does no harm.
template <class Item>
void DestroyAll(std::vector<engine::Ref<Item>>& items) {
  for (auto& item : items)
    if (Item* alive = item.Get()) engine::Destroy(alive->Owner());
  items.clear();
}

// Null when the prefab gives no object or the object has no Item component; the builders then skip
// that entry and go on with the rest.
template <class Item>
Item* MakeItem(const engine::Prefab& prefab, const engine::Ref<engine::GameObject>& parent) {
  engine::GameObject* object = engine::Instantiate(prefab, parent.Get());
  if (!object) return nullptr;
  object->SetActive(true);
  return object->GetComponent<Item>();
}

void Toast(const std::string& key) {
  TipsView::Show(LocalizationManager::GetStringOf(key));
}

// Signed before today's midnight, or never signed at all.
bool SignDue(const WithDrawData& data) {
  auto last = data.getWithDrawLastSignTime();
  return !last || TimeUtils::IsDailyFirst(last->Ticks);
}
}  // namespace

// The record is a pair of condition type and player's value. Type -1 leaves the defaults, meaning
// nothing blocks the row. For example {2, 5} with a task of type 2 and threshold 8 gives status 2,
// schedule 5 and needSchedule 8; a type missing from TaskDic leaves needSchedule at 0.
WithDrawView::WithDrawItemInfo::WithDrawItemInfo(const WithDrawConfig& config,
                                                 std::pair<int, int> record) {
  if (record.first == -1) return;
  status = record.first;
  schedule = record.second;
  for (const auto& [type, threshold] : config.TaskDic())
    if (type == status) {
      needSchedule = threshold;
      break;
    }
}

void WithDrawView::Init() {
  engine::Ref<WithDrawView> self(this);
  // A button that is not assigned is passed over, so a layout may leave some out.
  auto wire = [self](const engine::Ref<engine::Button>& button, auto click) {
    if (!button) return;
    button->OnClick.AddListener([self, click] {
      if (WithDrawView* view = self.Get()) click(*view);
    });
  };
  wire(CloseButton, [](WithDrawView&) { CloseView(); });
  wire(GoToMoneyRecordButton, [](WithDrawView& view) { SetShown(view.Record, true); });
  wire(RecordCloseBtn, [](WithDrawView& view) { SetShown(view.Record, false); });
  wire(GoToNoticeButton, [](WithDrawView& view) { SetShown(view.ExplainViewObj, true); });
  wire(ExplainCloseBtn, [](WithDrawView& view) { SetShown(view.ExplainViewObj, false); });
  wire(GetMoneyBtn, [](WithDrawView& view) { view.ClickGetMoney(); });
  wire(SignBtn, [](WithDrawView& view) { view.ClickSign(); });
  wire(LevelUpBtn, [](WithDrawView& view) { view.GoHome(); });
  wire(PlayVideoBtn, [](WithDrawView& view) { view.GoHome(); });
}

void WithDrawView::OnEnter(const UIArgs& obj) {
  (void)obj;
  ClearNewPlayerList();
  ClearLadder();
  SetShown(Record, false);
  DestroyAll(_recordItems);
  BuildNewPlayerList();
  BuildLadder();
  SetShown(ExplainViewObj, false);
  BuildRecordList();
  SetShown(ExtraObj, false);
  _config = nullptr;
}

// The money texts are read from the record every frame, so code that spends money need not refresh
// them.
void WithDrawView::Update() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (CurrentMoney) CurrentMoney->SetText(std::to_string(player->Money));
  if (CurrentMoney1)
    CurrentMoney1->SetText(
        LocalizationManager::GetStringFormatOf("money_rule1", {player->MoneyInYuan()}));
}

void WithDrawView::ClearNewPlayerList() {
  DestroyAll(_newPlayerItems);
}

void WithDrawView::BuildNewPlayerList() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  engine::Ref<WithDrawView> self(this);
  for (WithDrawNewPlayerData* entry : player->WithDrawData.ValidNewPlayerList()) {
    auto* item = MakeItem<WithDrawNewPlayerItem>(WithDrawNewPlyaerObject, NewPlayerContent);
    if (!item) continue;
    // The action keeps the id and not the entry pointer, because the record's list may grow and
    // move its entries before the click.
    int id = entry->id;
    item->Init(*entry, [self, id] {
      if (WithDrawView* view = self.Get()) view->TakeNewPlayer(id);
    });
    _newPlayerItems.emplace_back(item);
  }
}

void WithDrawView::ClearLadder() {
  DestroyAll(_withDrawItems);
  // The extra task belongs to the selected row: it goes with the selection.
  _config = nullptr;
  _withDrawItemInfo = {};
  SetShown(ExtraObj, false);
}

void WithDrawView::BuildLadder() {
  PlayerData* player = CurrentPlayer();
  const auto* table = TableManager::GetTable<WithDrawTbl>();
  if (!player || !table) return;
  const auto& taken = player->WithDrawData.WithDrawList;
  // Toggles keep the order of the table, with taken rows left out. Switch relies on this when it
  // treats the front toggle as the next row to take.
  for (const WithDrawConfig& row : table->list) {
    if (std::find(taken.begin(), taken.end(), row.id) != taken.end()) continue;
    auto* toggle = MakeItem<WithDrawToggle>(WithDrawToggleObj, Content);
    if (!toggle) continue;
    toggle->BindData(row, *this);
    _withDrawItems.emplace_back(toggle);
  }
  // ClickGetMoney makes no save call of its own: this one and the one in BuildRecordList follow
  // its changes to the record.
  SaveCurrentPlayer();
}

void WithDrawView::BuildRecordList() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  player->WithDrawData.CheckDate();
  SaveCurrentPlayer();
  const auto& records = player->WithDrawData.RedPocketRecordList;
  // Walks backwards, so the entry stored last gets the first line.
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    auto* item = MakeItem<RedRecordItem>(RecordItem, RecordContent);
    if (!item) continue;
    item->BindValue(*record);
    _recordItems.emplace_back(item);
  }
}

// The touched row only decides whether the hint appears. With rows 1, 2 and 3 and row 1 taken,
// touching row 3 selects row 2 and shows the hint, while touching row 2 selects it silently.
void WithDrawView::Switch(const WithDrawConfig& config) {
  if (_withDrawItems.empty()) return;
  WithDrawToggle* first = _withDrawItems.front().Get();
  if (!first || !first->Config()) return;
  first->SetIsOn(true);
  _config = first->Config();
  ShowExtra();
  if (_withDrawItems.size() > 1 && config.id != _config->id) Toast("withdraw_needPrior");
}

void WithDrawView::ShowExtra() {
  PlayerData* player = CurrentPlayer();
  if (!_config || !player) return;
  // Worked out anew from the record on each call, so after a sign the panel moves on to whatever
  // condition blocks the row next, or hides.
  _withDrawItemInfo =
      WithDrawItemInfo(*_config, player->WithDrawData.WithDrawTaskRecord(*_config, *player));
  int status = _withDrawItemInfo.status;
  if (status == -1) {
    SetShown(ExtraObj, false);
    return;
  }
  SetShown(ExtraObj, true);
  if (ExtraTitle)
    ExtraTitle->SetText(LocalizationManager::GetStringFormatOf("extraDes", {_config->amount}));
  // The status picks the text key and the threshold is passed twice, around the player's value:
  // status 2 with value 5 of 8 formats "extraDes2" with 8, 5, 8.
  if (ExtraDes)
    ExtraDes->SetText(LocalizationManager::GetStringFormatOf(
        "extraDes" + std::to_string(status),
        {_withDrawItemInfo.needSchedule, _withDrawItemInfo.schedule,
         _withDrawItemInfo.needSchedule}));
  SetShown(SignBtn, status == WithDrawTbl::CONDITION_SIGN);
  SetShown(LevelUpBtn, status == WithDrawTbl::CONDITION_LEVEL);
  SetShown(PlayVideoBtn, status == WithDrawTbl::CONDITION_ADCOUNT);
}

void WithDrawView::GoHome() {
  SetShown(ExtraObj, false);
  if (UIManager* ui = UIManager::Instance()) ui->ReturnHome();
}

void WithDrawView::ClickGetMoney() {
  const WithDrawConfig* row = nullptr;
  for (const auto& toggle : _withDrawItems)
    if (WithDrawToggle* on = toggle.Get(); on && on->IsOn()) {
      row = on->Config();
      break;
    }
  if (!row) {
    Toast("choose_money");
    return;
  }
  PlayerData* player = CurrentPlayer();
  WeChatUtil* weChat = WeChatUtil::Instance();
  if (!player || !weChat || !weChat->CheckWeChat()) return;
  // Nothing in the record is touched before this check passes, so every earlier return leaves
  // money and ladder as they were.
  if (!player->WithDrawData.CheckWithDrawIsValid(*row, *player)) return;

  // Each unit of amount costs 10000 of the money counter: a row of 0.5 uses 5000.
  player->UseMoney(static_cast<int64_t>(row->amount * 10000.0f));
  player->WithDrawData.AddRedPocketRecord(row->amount,
                                          static_cast<int32_t>(EGetMoneyType::WithDraw));
  // This id is what makes BuildLadder leave the row out, so it must be added before the ladder is
  // rebuilt.
  player->WithDrawData.WithDrawList.push_back(row->id);

  ClearLadder();
  SetShown(Record, false);
  DestroyAll(_recordItems);
  BuildLadder();
  BuildRecordList();
  ShowConfirmation(LocalizationManager::GetStringOf("withdraw_success"));
}

void WithDrawView::ClickSign() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // The random draw comes last and is made only for a sign that is due; a repeated sign goes
  // straight to DoWithDrawTask, which refuses it without a video. With the default of 0.5, a draw
  // of 0.4 plays the video and 0.7 signs directly.
  bool needsVideo = _withDrawItemInfo.status == WithDrawTbl::CONDITION_SIGN &&
                    SignDue(player->WithDrawData) &&
                    engine::Random::Value() <= Config::Get<float>("SignAdPro", 0.5f);
  SDKManager* sdk = SDKManager::Instance();
  if (!needsVideo || !sdk) {
    DoWithDrawTask();
    return;
  }
  engine::Ref<WithDrawView> self(this);
  sdk->PlayVideoAd(AdType::WithDraw, [self] {
    if (WithDrawView* view = self.Get()) view->DoWithDrawTask();
  });
}

void WithDrawView::DoWithDrawTask() {
  PlayerData* player = CurrentPlayer();
  if (!_config || !player) return;
  // Asked again instead of trusting _withDrawItemInfo, since a video may have played between the
  // click and this call.
  int status = player->WithDrawData.WithDrawTaskRecord(*_config, *player).first;
  if (status == -1) return;
  bool sign = status == WithDrawTbl::CONDITION_SIGN;
  if (sign && !SignDue(player->WithDrawData)) {
    Toast("withdraw_signed");
    return;
  }
  player->WithDrawData.WithDrawSignCount += 1;
  player->WithDrawData.setWithDrawLastSignTime(engine::Clock::Now());
  SaveCurrentPlayer();
  if (sign) Toast("withdraw_signsuccess");
  ShowExtra();
}

void WithDrawView::TakeNewPlayer(int entryId) {
  // A second tap while the first request is unanswered stops here, so one entry has one request at
  // a time.
  if (_newPlayerInFlight.contains(entryId)) return;
  PlayerData* player = CurrentPlayer();
  WeChatUtil* weChat = WeChatUtil::Instance();
  if (!player || !weChat || !weChat->CheckWeChat()) return;
  auto& list = player->WithDrawData.NewPlayerDataList;
  auto entry = std::find_if(list.begin(), list.end(),
                            [entryId](const WithDrawNewPlayerData& e) { return e.id == entryId; });
  if (entry == list.end()) return;
  if (!player->WithDrawData.CheckNewPlayerWithDrawIsValid(*entry, *player)) return;
  engine::Ref<WithDrawView> self(this);
  // Any answer, a refusal or a lost connection included, settles the entry.
  auto answered = [self, entryId] {
    if (WithDrawView* view = self.Get()) view->OnNewPlayerAnswered(entryId);
  };
  // The entry is marked only when WithDraw returns true; after false its button can be tried
  // again.
  if (weChat->WithDraw(entryId, static_cast<int>(EGetMoneyType::WithDrawNewPlayer), answered,
                       answered))
    _newPlayerInFlight.insert(entryId);
}

void WithDrawView::OnNewPlayerAnswered(int entryId) {
  // Comes before the early returns, so the entry does not stay blocked when there is no player or
  // the entry has left the list.
  _newPlayerInFlight.erase(entryId);
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  auto& data = player->WithDrawData;
  auto entry = std::find_if(data.NewPlayerDataList.begin(), data.NewPlayerDataList.end(),
                            [entryId](const WithDrawNewPlayerData& e) { return e.id == entryId; });
  if (entry == data.NewPlayerDataList.end()) return;
  // An answer for an entry this device has settled already (the server refuses a repeated id)
  // must not write a second record.
  if (entry->Rewarded) {
    engine::Log::Info("withdrawal " + std::to_string(entryId) +
                      ": settled on this device already, the answer changes nothing");
    return;
  }
  entry->Rewarded = true;
  const WithDrawNewPlayerConfig* row = entry->Config();
  // Read before the refresh below, while the entry is still valid. An entry without a table row is
  // recorded with amount 0.
  float amount = row ? row->amount : 0;
  data.RefreshNewPlayerDataList();  // may grow the list: the entry is not used after this
  data.AddRedPocketRecord(amount, static_cast<int32_t>(EGetMoneyType::WithDrawNewPlayer));
  SaveCurrentPlayer();
  ClearNewPlayerList();
  BuildNewPlayerList();
}

}  // namespace zorvik
