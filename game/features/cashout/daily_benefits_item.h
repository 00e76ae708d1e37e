#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/rules/cashout/with_draw_video_data.h"
#include "game/rules/tables/withdraw_video_tbl.h"
#include "game/services/ui/ui_item_base.h"

namespace zorvik {

// One video-driven cash-out row of the daily benefits: its bar, its price and, once full, the
// button that asks the game server to pay it.
class DailyBenefitsItem : public UIItemBase {
 public:
  engine::Ref<engine::Button> withDrawBtn;
  engine::Ref<engine::GameObject> Rewarded;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> showProgressText;

  void InitializeItemProgress(const WithDrawVideoConfig& config, const WithDrawVideoData& data);
  void updateItemProgress(const WithDrawVideoData& data);
  // Asks for the row's next cash-out; does nothing while the previous request is unanswered.
  void ClickWithDraw();
  bool RequestInFlight() const { return _requestInFlight; }

  const WithDrawVideoConfig* Config() const { return _config; }

 protected:
  void Awake() override;

 private:
  // The entry lives in the player record, whose list may grow, so it is found by id each time.
  WithDrawVideoData* Data() const;
  void OnWithDrawAnswered(int withDrawId);
  int NextWithDrawId(const WithDrawVideoData& data) const;

  const WithDrawVideoConfig* _config = nullptr;
  bool _requestInFlight = false;
};

}  // namespace zorvik
