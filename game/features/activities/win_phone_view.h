#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/activities/win_phone_items.h"
#include "game/rules/common/timer.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_winPhone": the win-a-phone event. Phone chips and money chips are collected towards
// targets of 100 by a daily sign-in after a video and by turntable plays, one per video, which
// the highest hero level unlocks. A marquee shows win notices of robot players. No arguments.
class WinPhoneView : public UIBase {
 public:
  struct WinPhoneBaseInfo {
    int32_t remainPlayCount = 0;
    int32_t huaWeiChipCount = 0;
    int32_t RMBChipCount = 0;
  };
  struct TurntableRewardInfo {
    std::string rewardName;
    int32_t rewardType = 0;
    int32_t count = 0;
  };
  static constexpr int32_t ChipTarget = 100;
  static constexpr float NoticeLineHeight = 30.5f;
  // Where the page scrolls to, once today is signed, to bring the turntable into view.
  static constexpr float TurntableScrollY = 600;

  engine::Ref<engine::GameObject> Mask;
  engine::Ref<engine::Button> Close;
  engine::Ref<engine::Button> ExchangePhone;
  engine::Ref<engine::Button> Address;
  engine::Ref<engine::Button> ExchangeRMB;
  engine::Ref<engine::Button> signBtn;
  engine::Ref<engine::Button> TurnBtn;
  engine::Ref<engine::Button> tipsBtn;
  engine::Ref<engine::Button> tipsCloseBtn;
  engine::Ref<engine::Text> TurntableTitle;
  engine::Ref<engine::Text> TurnCount;
  engine::Ref<engine::Text> PhoneChipCount;
  engine::Ref<engine::Text> RMBChipCount;
  engine::Ref<engine::Text> PhoneName;
  engine::Ref<engine::Text> RedPocketName;
  engine::Ref<engine::Text> tipsDesc;
  engine::Ref<engine::Text> Marquee;
  engine::Ref<engine::Slider> PhoneChipSlider;
  engine::Ref<engine::Slider> RMBChipSlider;
  std::vector<engine::Ref<WinPhoneDayItem>> SignDayItems;
  std::vector<engine::Ref<WinPhoneTurnTableItem>> TurnTableItems;
  engine::Ref<engine::GameObject> tips;
  engine::Ref<engine::GameObject> ScrollView;  // the scrolling content of the page
  // Covers the page while the event is not open.
  engine::Ref<engine::GameObject> ClosedObj;
  float MarqueeeSpeed = 20;  // units per second

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void Update() override;

  void OnClickBack();
  void ExchangeTips();
  void Sign();
  void Turn();
  void ShowTips();
  void HideTips();
  void SureTurn();

  const WinPhoneBaseInfo& BaseInfo() const { return _baseInfo; }
  bool Animating() const { return _animating; }
  // The page's scroll position: 0 shows its top, TurntableScrollY the turntable.
  float ScrollY() const;

 private:
  void GetWinPhoneInitInfo();
  void InitChipProgress();
  void InitSignInfo();
  void InitTurntableInfo();
  void InitScrollY();
  void InitMarquee();
  void SetScrollY(float y);
  void HideHighlights();
  // Plays the event's rewarded video and calls `onWatched` once it has been watched.
  void PlayVideoThen(void (WinPhoneView::*onWatched)());
  void OnSignVideo();
  void OnTurnVideo();
  engine::Routine TurntableAnimation(int32_t end, int32_t money);
  void ShowAwardView(int32_t end, int32_t money);
  engine::Routine ScrollToTurntable();

  WinPhoneBaseInfo _baseInfo;
  int32_t _addTurnCountStartLevel = 0;
  bool _canSign = false;
  int32_t _signCount = 0;
  std::vector<int> _chipSchedule;
  std::vector<TurntableRewardInfo> _rewardInfos;
  Timer _timer;
  bool _inVideo = false;
  bool _animating = false;
  // The play the running animation shows, paid when a view opened over it cut it short.
  int32_t _animationEnd = 0;
  int32_t _animationMoney = 0;
  TurntableRewardInfo _animationReward;
  std::vector<std::string> _notices;
  engine::Vec3 _marqueeStart{};
  bool _marqueePlaced = false;
  float _marqueeDistance = 0;
};

}  // namespace zorvik
