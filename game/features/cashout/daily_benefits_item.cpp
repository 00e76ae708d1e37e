/*
 * Shows one cash-out row that videos fill and, once its bar is full, sends a withdrawal request
 * and books the answer in the player record. The row keeps a pointer to its table row and looks up
 * the saved entry by id when it needs it, so InitializeItemProgress must run before a click has
 * any effect. The answer recomputes the withdrawal id to decide whether it still applies.
 */
#include "game/features/cashout/daily_benefits_item.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "game/features/grid/current_player.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/services/host/we_chat_util.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void DailyBenefitsItem::Awake() {
  UIItemBase::Awake();
  engine::Ref<DailyBenefitsItem> self(this);
  if (withDrawBtn)
    withDrawBtn->OnClick.AddListener([self] {
      if (DailyBenefitsItem* item = self.Get()) item->ClickWithDraw();
    });
}

void DailyBenefitsItem::InitializeItemProgress(const WithDrawVideoConfig& config,
                                               const WithDrawVideoData& data) {
  _config = &config;
  updateItemProgress(data);
  if (priceText)
    priceText->SetText(
        LocalizationManager::GetStringFormatOf("withdrawvideo_price", {config.amount}));
  if (showProgressText)
    showProgressText->SetText(
        LocalizationManager::GetStringFormatOf("withdrawvideo_showProgressText", {config.amount}));
}

void DailyBenefitsItem::updateItemProgress(const WithDrawVideoData& data) {
  if (progressSlider) progressSlider->SetValue(data.Progress);
  SetShown(Rewarded, data.Finished);
  SetShown(withDrawBtn, !data.Finished);
  // Progress of 1 is a full bar, the same threshold ClickWithDraw checks.
  if (!data.Finished)
    if (AtlasManager* atlas = AtlasManager::Instance())
      atlas->SetButtonEnable(withDrawBtn.Get(), data.Progress >= 1);
}

WithDrawVideoData* DailyBenefitsItem::Data() const {
  PlayerData* player = CurrentPlayer();
  if (!player || !_config) return nullptr;
  auto& list = player->WithDrawVideoDataList;
  int id = _config->id;
  auto found = std::find_if(list.begin(), list.end(),
                            [id](const WithDrawVideoData& entry) { return entry.Id == id; });
  return found == list.end() ? nullptr : &*found;
}

// Ids count up within a row: with id 3 and number 5, five left gives 301 and four left gives 302.
// The id moves only when LeaveCount does, so asking again before settlement repeats the same id.
// Needs _config, which a non-null result from Data guarantees.
int DailyBenefitsItem::NextWithDrawId(const WithDrawVideoData& data) const {
  return _config->id * 100 + 1 + (_config->number - data.LeaveCount);
}

void DailyBenefitsItem::ClickWithDraw() {
  WithDrawVideoData* data = Data();
  if (_requestInFlight || !data || data->LeaveCount < 1 || data->Finished || data->Progress < 1)
    return;
  WeChatUtil* weChat = WeChatUtil::Instance();
  if (!weChat) return;
  int withDrawId = NextWithDrawId(*data);
  engine::Ref<DailyBenefitsItem> self(this);
  // Any answer, a refusal or a lost connection included, uses up the cash-out.
  auto answered = [self, withDrawId] {
    if (DailyBenefitsItem* item = self.Get()) item->OnWithDrawAnswered(withDrawId);
  };
  // A false return leaves the row open to another click.
  _requestInFlight = weChat->WithDraw(withDrawId, static_cast<int>(EGetMoneyType::DailyBenifit),
                                      answered, answered);
}

void DailyBenefitsItem::OnWithDrawAnswered(int withDrawId) {
  // Cleared ahead of the early returns, or the row would refuse clicks for good.
  _requestInFlight = false;
  WithDrawVideoData* data = Data();
  PlayerData* player = CurrentPlayer();
  if (!data || !player) return;
  // An answer for a cash-out this device has settled already (the server refuses a repeated
  // id) must not take a second one off.
  if (data->Finished || data->LeaveCount < 1 || NextWithDrawId(*data) != withDrawId) {
    engine::Log::Info("withdrawal " + std::to_string(withDrawId) +
                      ": settled on this device already, the answer changes nothing");
    return;
  }
  // The bar starts over for the next cash-out; taking the last one, 1 down to 0, finishes the row
  // and hides its button.
  data->LeaveCount -= 1;
  data->Progress = 0;
  if (data->LeaveCount <= 0) data->Finished = true;
  updateItemProgress(*data);
  player->WithDrawData.AddRedPocketRecord(_config->amount,
                                          static_cast<int32_t>(EGetMoneyType::DailyBenifit));
  SaveCurrentPlayer();
}

}  // namespace zorvik
