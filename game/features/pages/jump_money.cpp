/*
 * Plays the jump of an amount and, when addMoney is set, pays it at the end. Init starts a jump,
 * Update watches the animator, and Finish pays and hides the object, also when no animator exists.
 */
#include "game/features/pages/jump_money.h"

#include "game/features/grid/current_player.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

void JumpMoney::Finish() {
  if (_addMoney) {
    if (PlayerData* player = CurrentPlayer()) player->AddMoney(_add, _type);
    SaveCurrentPlayer();
  }
  _playing = false;
  Owner()->SetActive(false);
}

void JumpMoney::Init(int64_t add, EGetMoneyType type, bool addMoney) {
  // Has to come before the fields are overwritten, or the amount of the jump still running would
  // never be paid.
  if (_playing) Finish();
  _add = add;
  _type = type;
  _addMoney = addMoney;
  if (engine::Text* label = AddValue.Get())
    label->SetText(LocalizationManager::GetStringFormatOf("addValue", {add}));
  Owner()->SetActive(true);
  if (engine::Animator* animator = JumpAnimator.Get()) animator->Play(JumpState);
  _playing = true;
}

void JumpMoney::Update() {
  if (!_playing) return;
  engine::Animator* animator = JumpAnimator.Get();
  if (!animator) {
    Finish();
    return;
  }
  _stateInfo = animator->GetCurrentAnimatorStateInfo();
  // Our animator holds a finished state at normalised time 1 rather than running past it.
  if (_stateInfo.NormalizedTime >= 1) Finish();
}

}  // namespace zorvik
