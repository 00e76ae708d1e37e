#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/services/ui/ui_item_base.h"

namespace zorvik {

class SevenGoalView;
struct SevenGoalItemContent;

// One goal of the displayed day: its icon, score, money, progress, and a go button while it is
// in progress, a claim button once reached, a claimed mark once claimed.
class SevenGoalItem : public UIItemBase {
 public:
  engine::Ref<engine::Image> ItemImage;
  engine::Ref<engine::Text> Desc;       // the score the goal adds to the event total
  engine::Ref<engine::Text> MoneyDesc;  // the money it pays
  engine::Ref<engine::Slider> ProgressSlider;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Button> GotoButton;
  engine::Ref<engine::Button> GetButton;
  engine::Ref<engine::GameObject> Got;

  void BindData(const SevenGoalItemContent& content, SevenGoalView& view);
  void RefreshData(const SevenGoalItemContent& content);
  // Sends the player where the goal is done; for video goals, plays the video here.
  void Goto();
  // Claims a reached goal through the red-pocket pop-up.
  void Get();

  int32_t Day() const { return _day; }
  int32_t Type() const { return _type; }

 private:
  void OnVideoWatched();

  int32_t _day = 0;
  int32_t _type = 0;
  engine::Ref<SevenGoalView> _view;
  bool _wired = false;
};

}  // namespace zorvik
