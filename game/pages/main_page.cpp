/*
 * Updates the stage text and replays the arrival effect for money, while GenerateFlyRed reports
 * back to its caller before it returns and ShowJumpMoney shows nothing.
 */
#include "game/pages/main_page.h"

#include "game/bridge/sdk_manager.h"
#include "game/data/data_manager.h"
#include "game/shell/localization_manager.h"

namespace zorvik {

void MainPage::GenerateFlyRed(engine::Vec3 start, std::function<void()> onFinished) {
  (void)start;
  if (onFinished) onFinished();
}

void MainPage::ShowJumpMoney(int64_t add, EGetMoneyType type, bool addMoney) {
  (void)add;
  (void)type;
  (void)addMoney;
}

void MainPage::SetStageText() {
  engine::Text* label = Stage.Get();
  DataManager* data = DataManager::Instance();
  PlayerData* player = data ? data->PlayerData() : nullptr;
  if (!label || !player) return;
  std::vector<int32_t> stage = PlayerData::GetGameLevelStage(player->GameLevel);
  // The text needs two numbers, so a shorter result leaves the label as it was.
  if (stage.size() < 2) return;
  label->SetText(LocalizationManager::GetStringFormatOf("game_level", {stage[0], stage[1]}));
}

void MainPage::ShowFlyRed() {
  if (SDKManager* sdk = SDKManager::Instance(); sdk && sdk->InAudit()) return;
  if (engine::GameObject* effect = FlyRed2.Get()) {
    // Switched off first, because activating an object that is already active would not restart
    // the effect.
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

}  // namespace zorvik
