#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

struct PlayerData;

// "ui_usercenter": the player's head picture, name, number, level, experience and money, the
// music and sound-effect switches, and the way to withdrawal, level-up rewards and dividends.
// No arguments.
class UserCenterView : public UIBase {
 public:
  static constexpr int MusicToggleType = 1;
  static constexpr int EffectToggleType = 2;

  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Button> LevelUpGetMoneyBtn;
  engine::Ref<engine::Button> WithDrawBtn;
  engine::Ref<engine::Button> HandBookBtn;
  engine::Ref<engine::Image> ExpImage;
  engine::Ref<engine::Image> Head;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Lv;
  engine::Ref<engine::Text> Id;
  engine::Ref<engine::Text> Money;
  engine::Ref<engine::Text> RMB;
  engine::Ref<engine::Toggle> MusicToggle;
  engine::Ref<engine::Toggle> EffectToggle;
  engine::Ref<engine::GameObject> MusicOn;
  engine::Ref<engine::GameObject> MusicOff;
  engine::Ref<engine::GameObject> EffectOn;
  engine::Ref<engine::GameObject> EffectOff;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void BindEvent();
  void BindValue();
  void BindToggle();
  void OnToggleClick(int type, bool isOn);
  void OnClickBack();
  void OnClickWithDraw();
  void OnClickHandBook();
  void OnClickLevelUpGetMoneyBtn();

 protected:
  // The level, money and experience follow the record while the view is shown.
  void Update() override;

 private:
  PlayerData* _player = nullptr;
};

}  // namespace zorvik
