/*
 * Shows one level-up reward and handles its claim. The player's RewardRecords decide the state:
 * BindValue derives the whole look from them and the player's level, and OnClickGetAward tests
 * both again before granting anything. Both kinds of reward end in RecordClaim, a withdrawal
 * directly and money through a callback handed to the pop-up, and the owner's callback then
 * refreshes what lies outside the row.
 */
#include "game/features/progression/level_up_reward_item.h"

#include <algorithm>

#include "game/features/grid/current_player.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/common/host_events.h"
#include "game/rules/common/notices.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// Claims are stored by level, not by row, so two rows with the same level would count as claimed
// together.
bool Claimed(const PlayerData& player, int32_t level) {
  const auto& records = player.LevelUpRewardData.RewardRecords;
  return std::find(records.begin(), records.end(), level) != records.end();
}
}  // namespace

void LevelUpRewardItem::Init(const LevelUpConfig& config, std::function<void()> rewardFinish) {
  _config = config;
  _rewardFinish = std::move(rewardFinish);
  // Init runs again whenever the view is entered; the flag keeps the click bound once, so one
  // press does not claim several times.
  if (!_wired && RewardBtn) {
    _wired = true;
    BindClick(RewardBtn, this, &LevelUpRewardItem::OnClickGetAward);
  }
  BindValue();
}

void LevelUpRewardItem::BindValue() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (Desc)
    Desc->SetText(LocalizationManager::GetStringFormatOf("levelupreward_desc", {_config.Level}));
  if (RewardExpCount)
    RewardExpCount->SetText(
        LocalizationManager::GetStringFormatOf("levelupreward_exp", {_config.LevelUpAddExp}));
  bool claimed = Claimed(*player, _config.Level);
  bool withDraw = _config.LevelUpRewardType == static_cast<int32_t>(ELevelUpRewardType::WithDraw);
  // A withdrawal row pays no coins: its text names where it leads, claimed or not.
  if (RewardCount)
    RewardCount->SetText(withDraw ? LocalizationManager::GetStringOf("levelupreward_rewardtype2")
                                  : LocalizationManager::GetStringFormatOf(
                                        "levelupreward_rewardtype1", {_config.LevelUpRewardCount}));
  AtlasManager* atlas = AtlasManager::Instance();
  if (engine::Image* icon = RewardIcon.Get())
    icon->SetSprite(
        atlas ? atlas->GetSprite(withDraw ? "ui_icon_reward_yuan" : "ui_icon_reward_money")
              : nullptr);
  if (atlas) {
    if (player->PlayerLevel < _config.Level || claimed)
      atlas->SetImageGray(RewardBtnIcon.Get());
    else
      atlas->SetImageNormal(RewardBtnIcon.Get());
  }
  // The finished mark and the button exclude each other. A claimed row stops here, as the sprite
  // and label set below belong to the hidden button.
  SetShown(Finished, claimed);
  SetShown(RewardBtn, !claimed);
  if (claimed) return;

  if (engine::Image* icon = RewardBtnIcon.Get()) {
    icon->SetSprite(atlas ? atlas->GetSprite(withDraw ? "ui_btn_slhb_tx" : "ui_btn_slhb_hb")
                          : nullptr);
    icon->SetNativeSize();
  }
  if (engine::GameObject* button = ObjectOf(RewardBtn))
    if (engine::GameObject* label = button->Find("Text"))
      if (auto* text = label->GetComponent<engine::Text>())
        text->SetText(LocalizationManager::GetStringOf(withDraw ? "label_withdraw" : "label_get"));
}

// Static and given the row by value, so a pop-up can call it without relying on the item, which
// may have been bound to another row since. The level is recorded before the experience is added,
// and one save at the end covers both.
void LevelUpRewardItem::RecordClaim(const LevelUpConfig& config) {
  PlayerData* player = CurrentPlayer();
  if (!player || Claimed(*player, config.Level)) return;
  player->LevelUpRewardData.RewardRecords.push_back(config.Level);
  player->AddExp(config.LevelUpAddExp);
  SaveCurrentPlayer();
}

void LevelUpRewardItem::OnClickGetAward() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (player->PlayerLevel < _config.Level) {
    ShowNotice(LocalizationManager::GetStringFormatOf("levelupreward_cannotreward",
                                                      {_config.Level, player->PlayerLevel}));
    return;
  }
  if (Claimed(*player, _config.Level)) {
    ShowNotice(LocalizationManager::GetStringOf("levelupreward_rewarded"));
    return;
  }
  if (_config.LevelUpRewardType == static_cast<int32_t>(ELevelUpRewardType::Money)) {
    // The same completion fills two of the pop-up's arguments. Should both run, the second finds
    // the level recorded and grants nothing more.
    GetMoneyView::Action completion = [config = _config] { RecordClaim(config); };
    ShowView("ui_getmoney", {_config.LevelUpRewardCount, EGetMoneyType::LevelUp,
                             GetMoneyView::Action{}, completion, completion});
  } else if (_config.LevelUpRewardType == static_cast<int32_t>(ELevelUpRewardType::WithDraw)) {
    RecordClaim(_config);
    // Under review there is no withdrawal view; the row still counts as used.
    if (!InAudit()) ShowView("ui_withdraw");
  }
  // A withdrawal row turns claimed here. A money row does so only if its completion has already
  // run; until then it still reads as unclaimed.
  BindValue();
  if (_rewardFinish) _rewardFinish();
}

}  // namespace zorvik
