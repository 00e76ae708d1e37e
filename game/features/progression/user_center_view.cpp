/*
 * Fills the player's profile window and handles its buttons and its two sound switches. Init wires
 * the listeners; OnEnter takes the current player, sets the switches from the audio settings,
 * writes the name, id and picture, then runs Update for the values that can change while the
 * window is shown. A flipped switch arrives in OnToggleClick, which passes it to the audio manager
 * and then has BindToggle match the on/off pictures to the switches.
 */
#include "game/features/progression/user_center_view.h"

#include <string>

#include "engine/log.h"
#include "game/features/grid/current_player.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
void WireToggle(const engine::Ref<engine::Toggle>& toggle, engine::Ref<UserCenterView> view,
                int type) {
  if (!toggle) return;
  // The view is looked up again at each change, so a change that arrives when the reference yields
  // no view is dropped.
  toggle->OnValueChanged.AddListener([view, type](bool isOn) {
    if (UserCenterView* target = view.Get()) target->OnToggleClick(type, isOn);
  });
}

void ShowPair(const engine::Ref<engine::Toggle>& toggle, const engine::Ref<engine::GameObject>& on,
              const engine::Ref<engine::GameObject>& off) {
  // A missing toggle counts as off, so the off picture is the one shown.
  bool isOn = toggle && toggle->IsOn();
  SetShown(on, isOn);
  SetShown(off, !isOn);
}
}  // namespace

void UserCenterView::Init() {
  BindEvent();
}

void UserCenterView::BindEvent() {
  BindClick(CloseBtn, this, &UserCenterView::OnClickBack);
  BindClick(LevelUpGetMoneyBtn, this, &UserCenterView::OnClickLevelUpGetMoneyBtn);
  BindClick(WithDrawBtn, this, &UserCenterView::OnClickWithDraw);
  BindClick(HandBookBtn, this, &UserCenterView::OnClickHandBook);
  engine::Ref<UserCenterView> self(this);
  WireToggle(MusicToggle, self, MusicToggleType);
  WireToggle(EffectToggle, self, EffectToggleType);
}

void UserCenterView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _player = CurrentPlayer();
  AudioManager* audio = AudioManager::Instance();
  // A stored value of 0 means on; without an audio manager the switch shows off. The silent setter
  // keeps merely opening the window from running OnToggleClick, which would write the setting
  // back. This has to come before BindValue, whose BindToggle call reads the switches.
  if (MusicToggle) MusicToggle->SetIsOnWithoutNotify(audio && audio->GetSoundInfo() == 0);
  if (EffectToggle) EffectToggle->SetIsOnWithoutNotify(audio && audio->GetSoundEffectInfo() == 0);
  BindValue();
  Update();
  SDKManager::PlayBannerAd();
}

void UserCenterView::BindValue() {
  if (_player) {
    if (Name) Name->SetText(_player->NickName);
    if (Id) Id->SetText(_player->Id);
    AtlasManager* atlas = AtlasManager::Instance();
    if (Head && atlas && !_player->HeadName.empty())
      Head->SetSprite(atlas->GetSprite(_player->HeadName));
  }
  BindToggle();
}

void UserCenterView::BindToggle() {
  ShowPair(MusicToggle, MusicOn, MusicOff);
  ShowPair(EffectToggle, EffectOn, EffectOff);
}

void UserCenterView::Update() {
  // The record is fetched again on each call, so a replaced one is picked up. With no current
  // player the last texts stay.
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  _player = player;
  if (Lv) Lv->SetText(std::to_string(player->PlayerLevel));
  if (Money) Money->SetText(std::to_string(player->Money));
  if (RMB)
    RMB->SetText(LocalizationManager::GetStringFormatOf("usercenter_rmb", {player->MoneyInYuan()}));
  if (ExpImage) ExpImage->SetFillAmount(player->GetExpRatio());
}

void UserCenterView::OnToggleClick(int type, bool isOn) {
  AudioManager* audio = AudioManager::Instance();
  if (type == EffectToggleType) {
    engine::Log::Info(std::string("点击了音效按钮") + (isOn ? "True" : "False"));
    if (audio) audio->ChangeSoundEffectStates(isOn);
    BindToggle();
    return;
  }
  if (type != MusicToggleType) return;
  // The switch has already flipped when this runs, so it is set back from the audio setting,
  // silently so as not to re-enter this method. The pictures have not been touched yet and need no
  // repaint.
  if (InAudit()) {
    // Under review the music stays as it is, and so does its switch.
    if (MusicToggle) MusicToggle->SetIsOnWithoutNotify(audio && audio->GetSoundInfo() == 0);
    return;
  }
  engine::Log::Info(std::string("点击了音乐按钮") + (isOn ? "True" : "False"));
  if (audio) audio->ChangeSoundStates(isOn);
  BindToggle();
}

void UserCenterView::OnClickBack() {
  CloseView();
}

void UserCenterView::OnClickWithDraw() {
  ShowView("ui_withdraw");
}

void UserCenterView::OnClickHandBook() {
  ShowView("ui_bonus");
}

void UserCenterView::OnClickLevelUpGetMoneyBtn() {
  ShowView("ui_levelupreward");
}

}  // namespace zorvik
