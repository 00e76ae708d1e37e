/*
 * Runs a roulette spin from the button press to the payout. OnGo checks the spins left and may
 * play a video first, StartRoulette draws the row and spends the spin, Update turns the wheel, and
 * GetEndReward pays and refreshes the labels. _state gates this path: a spin begins only from
 * Stop, and Update moves it through Start and End back to Stop. The result is fixed in _row before
 * the wheel moves, so the turning only displays it.
 */
#include "game/features/activities/roulette_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "game/features/grid/current_player.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/common/notices.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/records/e_reward_type.h"
#include "game/rules/tables/roulette_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// Values of a row's rewardType; a row with another value opens no reward view.
constexpr int32_t EnergyReward = 1;
constexpr int32_t RedPocketReward = 2;
}  // namespace

void RouletteView::Init() {
  // Update works with these copies, so changing Acceleration or Deceleration after Init has no
  // effect.
  _acceleration = Acceleration;
  _deceleration = Deceleration;
  SetShown(BigMask, false);
  engine::Ref<RouletteView> self(this);
  auto wire = [self](const engine::Ref<engine::Button>& button, void (RouletteView::*click)()) {
    if (!button) return;
    button->OnClick.AddListener([self, click] {
      if (RouletteView* view = self.Get()) (view->*click)();
    });
  };
  wire(BackBtn, &RouletteView::OnClickBack);
  wire(Go, &RouletteView::OnGo);
}

void RouletteView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  // A spin that a view opened over the wheel cut short (the back key's quit question) was
  // already spent: it pays now instead of being lost.
  bool interrupted = _state != State::Stop && _row;
  // The old state had to be read first, because from here on a cut-short spin looks like a
  // finished one.
  _state = State::Stop;
  _angle = 0;
  if (Table) Table->LocalRotation = 0;
  if (const auto* table = TableManager::GetTable<RouletteTbl>())
    for (size_t i = 0; i < Items.size() && i < table->list.size(); ++i)
      if (RouletteItem* item = Items[i].Get()) item->BindData(table->list[i]);
  BindValue();
  SDKManager::PlayBannerAd();
  // The payout can open another view, so the wheel and labels are put in order before it.
  if (interrupted) GetEndReward();
}

void RouletteView::BindValue() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  int32_t leave = player->RouletteData.LeaveCount();
  if (LeaveCount)
    LeaveCount->SetText(LocalizationManager::GetStringFormatOf("roulette_leave", {leave}));
  if (AtlasManager* atlas = AtlasManager::Instance()) atlas->SetButtonEnable(Go.Get(), leave > 0);
  bool ad = player->RouletteData.IsAdRoulette();
  SetShown(AdObj, ad);
  // The label sits 15 units further right while AdObj is shown.
  if (engine::GameObject* label = GoText.Get())
    label->LocalPosition = {ad ? 18.0f : 3.0f, label->LocalPosition.y, 0};
}

void RouletteView::OnGo() {
  PlayerData* player = CurrentPlayer();
  if (_state != State::Stop || !player) return;
  if (player->RouletteData.LeaveCount() <= 0) {
    ShowNotice(LocalizationManager::GetStringOf("roulette_nocount"));
    return;
  }
  if (player->RouletteData.IsAdRoulette()) {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    engine::Ref<RouletteView> self(this);
    sdk->PlayVideoAd(AdType::Roulette, [self] {
      // The reference is resolved when the video reports back, so a view that is gone by then is
      // skipped.
      if (RouletteView* view = self.Get()) view->StartRoulette();
    });
    return;
  }
  StartRoulette();
}

void RouletteView::StartRoulette() {
  PlayerData* player = CurrentPlayer();
  const auto* table = TableManager::GetTable<RouletteTbl>();
  // The video pays late: the wheel may be turning for an earlier spin by then.
  if (!player || !table || _state != State::Stop) return;
  _row = table->Random();
  // Without a drawn row the spin ends here, before it is counted.
  if (!_row) return;
  SetShown(BigMask, true);
  // The spin is counted and saved before the wheel turns, so leaving midway does not give it back.
  ++player->RouletteData.TodayCount;
  player->SevenGoalDatas.AddTaskProgress(SevenGoalType::Roulette, 1);
  SaveCurrentPlayer();
  if (LeaveCount)
    LeaveCount->SetText(LocalizationManager::GetStringFormatOf(
        "roulette_leave", {player->RouletteData.LeaveCount()}));
  _target = _row->index;
  _state = State::Start;
  // The wheel goes on from where it rests, brought into 0 to 360: a rotation of 1935 starts at
  // 135, and -90 starts at 270.
  float angle = Table ? std::fmod(Table->LocalRotation, 360.0f) : 0;
  _angle = angle < 0 ? angle + 360 : angle;
  if (AudioManager* audio = AudioManager::Instance()) audio->Roulette();
}

void RouletteView::Update() {
  if (_state == State::Stop) return;
  auto dt = static_cast<float>(engine::Engine::Current().DeltaTime());
  // For slot 3 the wheel stops at 3 * 45 + 5 * 360 = 1935 degrees, and slowing down begins at 3 *
  // 45 + 3 * 360 = 1215.
  float stopAt = static_cast<float>(_target) * SlotDegrees + StopLaps * 360;
  if (_state == State::Start) {
    _speed = std::clamp(_speed + _acceleration * dt, MinSpeed, MaxSpeed);
    _angle += _speed * dt;
    if (_angle >= static_cast<float>(_target) * SlotDegrees + StartLaps * 360) _state = State::End;
  } else {
    // The floor of MinSpeed keeps the wheel turning until stopAt; without it the wheel could come
    // to rest short of the slot.
    _speed = std::clamp(_speed - _deceleration * dt, MinSpeed, MaxSpeed);
    _angle += _speed * dt;
  }
  if (_state == State::End && _angle >= stopAt) {
    // The last step can overshoot, so the wheel is set exactly on the slot.
    if (Table) Table->LocalRotation = stopAt;
    _angle = 0;
    // Set before paying, so that a later OnEnter does not take this spin for an interrupted one
    // and pay it twice.
    _state = State::Stop;
    GetEndReward();
    return;
  }
  if (Table) Table->LocalRotation = _angle;
}

void RouletteView::OnClickBack() {
  CloseView();
}

void RouletteView::GetEndReward() {
  // The mask goes first, so the early return below cannot leave it covering the view.
  SetShown(BigMask, false);
  PlayerData* player = CurrentPlayer();
  if (!player || !_row) return;
  // Only the plain energy reward is credited here; the money and ad branches hand the count to the
  // view they open.
  if (_row->rewardType == RedPocketReward) {
    ShowView("ui_getmoney", {_row->count, EGetMoneyType::Roulette});
  } else if (_row->rewardType == EnergyReward && _row->ad == 1) {
    ShowView("ui_adreward", {ERewardType::Energy, _row->count, true});
  } else if (_row->rewardType == EnergyReward) {
    if (_row->count >= 1) player->Energy += _row->count;
    ShowView("ui_reward", {ERewardType::Energy, _row->count});
  }
  // Experience and task progress are given for whichever row was drawn.
  player->AddExp(ELevelUpExpType::Roulette);
  player->TaskData.AddTaskCount(ETaskType::Roulette, 1);
  BindValue();
}

}  // namespace zorvik
