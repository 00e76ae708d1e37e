/*
 * Runs the sign-in and turntable page: it copies the event's state from the player's record into
 * members and draws the page from those copies. Signing and turning follow the same path: a button
 * check against the copies, a rewarded video, then a callback that checks the record again,
 * changes and saves it, and refreshes the page. A turn is written to the record before its
 * animation starts, so the animation and the award view merely show a result that already stands.
 * Update drives the scroll timer and the marquee, and both depend on what OnEnter has set up.
 */
#include "game/features/activities/win_phone_view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "game/features/grid/current_player.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/common/notices.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/records/e_reward_type.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/win_phone_misc_tbl.h"
#include "game/rules/tables/win_phone_notice_config_tbl.h"
#include "game/rules/tables/win_phone_turntable_rewards_tbl.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
// The length of one lap of the light. OnTurnVideo refuses a reward index outside 0 to 7, which
// lets the last lap in TurntableAnimation count up to its end slot and stop there.
constexpr int32_t SlotCount = 8;
constexpr engine::Color MarqueeLineColor{1, 0.93f, 0.7f, 1};

const WinPhoneMiscTbl* Misc() {
  return TableManager::GetTable<WinPhoneMiscTbl>();
}
bool EventOpen() {
  const WinPhoneMiscTbl* misc = Misc();
  return misc && misc->IsOpen();
}
const WinPhoneTurntableRewardsTbl* Rewards() {
  return TableManager::GetTable<WinPhoneTurntableRewardsTbl>();
}
void Toast(const char* key) {
  ShowNotice(LocalizationManager::GetStringOf(key));
}
void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
  if (slider) slider->SetValue(value);
}
}  // namespace

// The listeners hold a Ref and look the view up at each click, so a click that finds no view does
// nothing. Buttons left unset are skipped.
void WinPhoneView::Init() {
  engine::Ref<WinPhoneView> self(this);
  auto wire = [self](const engine::Ref<engine::Button>& button, void (WinPhoneView::*click)()) {
    if (!button) return;
    button->OnClick.AddListener([self, click] {
      if (WinPhoneView* view = self.Get()) (view->*click)();
    });
  };
  wire(Close, &WinPhoneView::OnClickBack);
  wire(ExchangePhone, &WinPhoneView::ExchangeTips);
  wire(Address, &WinPhoneView::ExchangeTips);
  wire(ExchangeRMB, &WinPhoneView::ExchangeTips);
  wire(signBtn, &WinPhoneView::Sign);
  wire(TurnBtn, &WinPhoneView::Turn);
  wire(tipsBtn, &WinPhoneView::ShowTips);
  wire(tipsCloseBtn, &WinPhoneView::HideTips);
}

void WinPhoneView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  SetShown(Mask, false);
  // A play whose animation a view opened over it cut short (the back key's quit question) was
  // already made: its award shows once the page is set up again.
  bool interrupted = _animating;
  // Cleared before the page is set up, or a cut-short animation would leave Turn blocked for good.
  _animating = false;
  if (PhoneName) PhoneName->SetText(LocalizationManager::GetStringOf("win_phone_phone_name"));
  if (RedPocketName)
    RedPocketName->SetText(LocalizationManager::GetStringOf("win_phone_redpocket_name"));
  // Has to come before GetWinPhoneInitInfo, whose InitScrollY may start this timer again for the
  // new visit.
  _timer.Reset();
  GetWinPhoneInitInfo();
  HideHighlights();
  SetShown(tips, false);
  _inVideo = false;
  SDKManager::PlayBannerAd();
  // Runs last because it writes the remaining turns and chips from _baseInfo, which
  // GetWinPhoneInitInfo has just refreshed.
  if (interrupted) ShowAwardView(_animationEnd, _animationMoney);
}

// Loads the copies the page works with, then draws each part from them. With no player, no
// settings or a closed event it shows the cover, scrolls to the top and leaves the earlier copies
// as they are.
void WinPhoneView::GetWinPhoneInitInfo() {
  PlayerData* player = CurrentPlayer();
  const WinPhoneMiscTbl* misc = Misc();
  const WinPhoneMiscConfig* settings = misc ? misc->Settings() : nullptr;
  bool open = player && settings && misc->IsOpen();
  SetShown(ClosedObj, !open);
  if (!open) {
    Toast("win_phoneNotOpen");
    SetScrollY(0);
    return;
  }
  WinPhoneData& data = player->WinPhoneData;
  _addTurnCountStartLevel = settings->addTurnCountStartLevel;
  _canSign = data.CanSignToday();
  _chipSchedule = misc->GetSignPhoneChipList();
  _signCount = data.HasSignCount;
  _baseInfo = {data.GetRemainPlayCount(player->Level), data.PhoneChipCount, data.RMBChipCount};
  const WinPhoneTurntableRewardsTbl* rewards = Rewards();
  // The round is brought up to date before the rewards are read, since CurrentRound picks the rows
  // that fill the slots.
  if (rewards && rewards->UpdateTurntableRewardPoolRound(data)) SaveCurrentPlayer();

  _rewardInfos.clear();
  if (rewards) {
    const auto& rounds = rewards->GetTurntableRewardsMap();
    // A round without rows leaves the list empty. No slot is then redrawn, and OnTurnVideo finds
    // no valid index to pay.
    if (auto round = rounds.find(data.CurrentRound); round != rounds.end())
      for (const auto* row : round->second)
        _rewardInfos.push_back({row->rewardName, row->rewardType, row->count});
  }
  const auto* notices = TableManager::GetTable<WinPhoneNoticeConfigTbl>();
  _notices = notices ? notices->GetWinPhoneNotices() : std::vector<std::string>{};
  SaveCurrentPlayer();

  InitChipProgress();
  InitSignInfo();
  InitTurntableInfo();
  InitScrollY();
  InitMarquee();
}

// Shows both chip counts as text and as a share of the target: 37 chips give "37/100" and a slider
// value of 0.37. The share is not clamped here, so 120 chips pass 1.2 to the slider.
void WinPhoneView::InitChipProgress() {
  auto fraction = [](int32_t chips) {
    return static_cast<float>(chips) / static_cast<float>(ChipTarget);
  };
  auto counter = [](int32_t chips) {
    return std::to_string(chips) + "/" + std::to_string(ChipTarget);
  };
  if (PhoneChipCount) PhoneChipCount->SetText(counter(_baseInfo.huaWeiChipCount));
  SetSlider(PhoneChipSlider, fraction(_baseInfo.huaWeiChipCount));
  if (RMBChipCount) RMBChipCount->SetText(counter(_baseInfo.RMBChipCount));
  SetSlider(RMBChipSlider, fraction(_baseInfo.RMBChipCount));
}

void WinPhoneView::InitSignInfo() {
  if (AtlasManager* atlas = AtlasManager::Instance())
    atlas->SetButtonEnable(signBtn.Get(), _canSign);
  for (size_t i = 0; i < SignDayItems.size(); ++i) {
    WinPhoneDayItem* item = SignDayItems[i].Get();
    if (!item) continue;
    // Day items beyond the end of the schedule are hidden, so the page may hold more items than
    // the event has days.
    bool scheduled = i < _chipSchedule.size();
    item->Owner()->SetActive(scheduled);
    if (!scheduled) continue;
    // Item i stands for day i + 1: with three sign-ins, items 0, 1 and 2 carry the mark and item 3
    // does not.
    SetShown(item->Signed, _signCount >= static_cast<int32_t>(i) + 1);
    if (item->Day)
      item->Day->SetText(
          LocalizationManager::GetStringFormatOf("winPhone_day", {static_cast<int>(i) + 1}));
    if (item->RewardName)
      item->RewardName->SetText(
          LocalizationManager::GetStringFormatOf("chip_count", {_chipSchedule[i]}));
  }
}

void WinPhoneView::InitTurntableInfo() {
  if (TurntableTitle)
    TurntableTitle->SetText(LocalizationManager::GetStringFormatOf("win_phone_turntable_title",
                                                                   {_addTurnCountStartLevel}));
  if (TurnCount)
    TurnCount->SetText(LocalizationManager::GetStringFormatOf("win_phone_left_times",
                                                              {_baseInfo.remainPlayCount}));
  AtlasManager* atlas = AtlasManager::Instance();
  // Row i of the round fills slot i, while OnTurnVideo looks a reward up in the same list by its
  // rewardIndex. The order of the rows and their indexes therefore have to agree, or the light
  // stops on a different reward from the one paid.
  for (size_t i = 0; i < _rewardInfos.size() && i < TurnTableItems.size(); ++i) {
    WinPhoneTurnTableItem* item = TurnTableItems[i].Get();
    if (!item) continue;
    const TurntableRewardInfo& info = _rewardInfos[i];
    if (item->ReardName)
      item->ReardName->SetText(
          info.rewardType == WinPhoneMiscTbl::MONEY
              ? std::string()
              : LocalizationManager::GetStringFormatOf("win_phone_slot_count", {info.count}));
    // Types other than the two chips get the last sprite, money among them.
    const char* sprite = info.rewardType == WinPhoneMiscTbl::HUAWEI_CHIP ? "ui_icon_ysj_3"
                         : info.rewardType == WinPhoneMiscTbl::RMB_CHIP  ? "ui_icon_ysj_4"
                                                                         : "ui_icon_ysj_5";
    if (engine::Image* icon = item->Icon.Get())
      icon->SetSprite(atlas ? atlas->GetSprite(sprite) : nullptr);
  }
}

// Starts at the top, where the sign-in is, while today can still be signed. Once it is signed, the
// page moves on to the turntable after 0.2 seconds, provided turns are left when the timer fires.
void WinPhoneView::InitScrollY() {
  SetScrollY(0);
  if (_canSign) return;
  engine::Ref<WinPhoneView> self(this);
  _timer.Start(0.2f, [self] {
    WinPhoneView* view = self.Get();
    if (view && view->_baseInfo.remainPlayCount > 0) view->StartRoutine(view->ScrollToTurntable());
  });
}

engine::Routine WinPhoneView::ScrollToTurntable() {
  float y = 25;
  SetScrollY(y);
  while (y < TurntableScrollY) {
    co_await engine::NextFrame();
    // Moves by frames, not by time: 19 steps of 15 lead from 25 to 310, then 29 steps of 10 to
    // 600. The min keeps the last step from passing the target if the constants change.
    y = std::min(y + (y <= 300 ? 15.0f : 10.0f), TurntableScrollY);
    SetScrollY(y);
  }
}

// Turns a scroll position into the content's local y. With a parent 1000 high and content 1800
// high the top lies at -400, so position 600 gives y = 200. ScrollY reverses this and must use the
// same formula.
void WinPhoneView::SetScrollY(float y) {
  engine::GameObject* content = ScrollView.Get();
  if (!content || !content->Parent()) return;
  // Position 0 shows the top of the content.
  float top = (content->Parent()->Size.y - content->Size.y) / 2;
  content->LocalPosition.y = top + y;
}

float WinPhoneView::ScrollY() const {
  engine::GameObject* content = ScrollView.Get();
  if (!content || !content->Parent()) return 0;
  return content->LocalPosition.y - (content->Parent()->Size.y - content->Size.y) / 2;
}

void WinPhoneView::InitMarquee() {
  engine::Text* marquee = Marquee.Get();
  if (!marquee) return;
  std::string text;
  for (const std::string& line : _notices) text += (text.empty() ? "" : "\n") + line;
  marquee->SetText(text);
  // Each notice is drawn by a line label of its own, one notice line apart from the top down,
  // since a text's own line spacing follows its font.
  engine::GameObject* owner = marquee->Owner();
  for (size_t i = 0; i < WinPhoneNoticeConfigTbl::NoticeCount; ++i) {
    std::string name = "Line" + std::to_string(i);
    // Line labels are found again by name, so entering the page a second time reuses them instead
    // of stacking new ones.
    engine::GameObject* line = owner->Find(name);
    if (!line) {
      float y = owner->Size.y / 2 - NoticeLineHeight * (static_cast<float>(i) + 0.5f);
      engine::Text* label = WidgetFactory::MakeLabel(owner, name, {owner->Size.x, NoticeLineHeight},
                                                     {0, y, 0}, "", marquee->FontSize);
      label->Align = marquee->Align;
      label->SetColor(MarqueeLineColor);
      line = label->Owner();
    }
    line->SetActive(i < _notices.size());
    if (i < _notices.size()) line->GetComponent<engine::Text>()->SetText(_notices[i]);
  }
  // The start is recorded once only. By the next entry Update has moved the marquee, and recording
  // that place would shift it further on each visit.
  if (!_marqueePlaced) {
    _marqueePlaced = true;
    _marqueeStart = marquee->Owner()->LocalPosition;
  }
  marquee->Owner()->LocalPosition = _marqueeStart;
  _marqueeDistance = 0;
}

void WinPhoneView::Update() {
  auto dt = static_cast<float>(engine::Engine::Current().DeltaTime());
  _timer.Update(dt);
  engine::Text* marquee = Marquee.Get();
  // Before the marquee is placed its start is still zero, and moving it from there would make it
  // jump.
  if (!marquee || !_marqueePlaced) return;
  _marqueeDistance += dt * MarqueeeSpeed;
  // The marquee rises until all its notices have passed, then jumps back to its start. Four
  // notices make 122 units, about 6.1 seconds at the default speed. With no notices it stays at
  // the start.
  if (_marqueeDistance < NoticeLineHeight * static_cast<float>(_notices.size())) {
    marquee->Owner()->LocalPosition = _marqueeStart + engine::Vec3{0, _marqueeDistance, 0};
  } else {
    marquee->Owner()->LocalPosition = _marqueeStart;
    _marqueeDistance = 0;
  }
}

void WinPhoneView::HideHighlights() {
  for (const auto& ref : TurnTableItems)
    if (WinPhoneTurnTableItem* item = ref.Get()) SetShown(item->Occlude, false);
}

void WinPhoneView::OnClickBack() {
  CloseView();
}

void WinPhoneView::ExchangeTips() {
  Toast("exchange_alltips");
}

void WinPhoneView::ShowTips() {
  SetShown(tips, true);
  if (tipsDesc) tipsDesc->SetText(LocalizationManager::GetStringOf("win_phone_tips_desc"));
}

void WinPhoneView::HideTips() {
  SetShown(tips, false);
}

void WinPhoneView::SureTurn() {
  HideHighlights();
  SDKManager::CloseFeedAd();
}

// Without an SDKManager there is no video and onWatched is not called, so nothing is paid. The
// callback looks the view up through a Ref, as it may run when the view is gone.
void WinPhoneView::PlayVideoThen(void (WinPhoneView::*onWatched)()) {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return;
  engine::Ref<WinPhoneView> self(this);
  _inVideo = true;
  sdk->PlayVideoAd(AdType::WinPhone, [self, onWatched] {
    if (WinPhoneView* view = self.Get()) (view->*onWatched)();
  });
  _inVideo = false;
}

void WinPhoneView::Sign() {
  if (_inVideo) return;
  if (!_canSign) {
    Toast("winPhoneSigned");
    return;
  }
  PlayVideoThen(&WinPhoneView::OnSignVideo);
}

// Checks the record and the event again, because the button's check used copies taken before the
// video.
void WinPhoneView::OnSignVideo() {
  _inVideo = false;
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (!EventOpen()) {
    Toast("win_phoneNotOpen");
    return;
  }
  WinPhoneData& data = player->WinPhoneData;
  const std::vector<int>& schedule = Misc()->GetSignPhoneChipList();
  // HasSignCount is used as an index below, so this test also guards the lookup. A schedule that
  // is already complete gets the same notice as a day already signed.
  if (!data.CanSignToday() || data.HasSignCount < 0 ||
      data.HasSignCount >= static_cast<int32_t>(schedule.size())) {
    Toast("winPhoneSigned");
    return;
  }
  // The count of past sign-ins picks the entry: a count of 2 gives the chips of the third day.
  int chip = schedule[static_cast<size_t>(data.HasSignCount)];
  data.Sign(chip);
  player->SevenGoalDatas.AddTaskProgress(SevenGoalType::WinPhoneSign, 1);
  SaveCurrentPlayer();
  // The copies are brought into line by hand and just two parts are redrawn. A full
  // GetWinPhoneInitInfo would also scroll the page back to the top.
  _baseInfo.huaWeiChipCount = data.PhoneChipCount;
  _canSign = false;
  ++_signCount;
  InitChipProgress();
  InitSignInfo();
  ShowView("ui_reward", {ERewardType::WinPhone_PhoneChip, chip, true});
}

void WinPhoneView::Turn() {
  if (_inVideo || _animating) return;
  if (_baseInfo.remainPlayCount <= 0) {
    Toast("win_phone_no_drawtimes");
    return;
  }
  PlayVideoThen(&WinPhoneView::OnTurnVideo);
}

void WinPhoneView::OnTurnVideo() {
  _inVideo = false;
  HideHighlights();
  PlayerData* player = CurrentPlayer();
  const WinPhoneTurntableRewardsTbl* rewards = Rewards();
  if (!player || !rewards || _animating) return;
  if (!EventOpen()) {
    Toast("win_phoneNotOpen");
    return;
  }
  WinPhoneData& data = player->WinPhoneData;
  if (data.GetRemainPlayCount(player->Level) <= 0) {
    Toast("win_phone_noCount");
    return;
  }
  const WinPhoneTurntableRewardsConfig* reward = rewards->RandomTurntableReward(data);
  // When the draw yields nothing, the first money row of the current round is paid instead.
  if (!reward) {
    const auto& rounds = rewards->GetTurntableRewardsMap();
    if (auto round = rounds.find(data.CurrentRound); round != rounds.end())
      for (const auto* row : round->second)
        if (row->rewardType == WinPhoneMiscTbl::MONEY) {
          reward = row;
          break;
        }
  }
  // The index must fit both the lap of the light and the rows on show, since it is used for each.
  // Leaving here spends no turn, as DoPlay has not run yet.
  if (!reward || reward->rewardIndex < 0 || reward->rewardIndex >= SlotCount ||
      reward->rewardIndex >= static_cast<int32_t>(_rewardInfos.size())) {
    engine::Log::Error("WinPhoneTurntableRewards: round " + std::to_string(data.CurrentRound) +
                       " has no reward to pay on its turntable slots");
    return;
  }
  // The play enters the record before the light starts to run, so closing the page during the
  // animation does not lose the reward.
  data.DoPlay(*reward, *player);
  _baseInfo = {data.GetRemainPlayCount(player->Level), data.PhoneChipCount, data.RMBChipCount};
  // This may move the record to the next round. The slots on show stay as they are until the page
  // is entered again, so the light still runs over the rewards that were drawn from.
  rewards->UpdateTurntableRewardPoolRound(data);
  int32_t money = reward->rewardType == WinPhoneMiscTbl::MONEY ? reward->count : 0;
  SaveCurrentPlayer();
  _animating = true;
  _animationEnd = reward->rewardIndex;
  _animationMoney = money;
  // Kept as a copy because entering the page again rebuilds _rewardInfos, perhaps for another
  // round.
  _animationReward = _rewardInfos[static_cast<size_t>(reward->rewardIndex)];
  StartRoutine(TurntableAnimation(reward->rewardIndex, money));
}

engine::Routine WinPhoneView::TurntableAnimation(int32_t end, int32_t money) {
  SetShown(Mask, true);
  auto light = [this](int32_t slot, bool lit) {
    if (slot >= 0 && static_cast<size_t>(slot) < TurnTableItems.size())
      if (WinPhoneTurnTableItem* item = TurnTableItems[static_cast<size_t>(slot)].Get())
        SetShown(item->Occlude, lit);
  };
  double delay = 0.1;
  // One full lap at an even 0.1 seconds a slot, 0.8 seconds in all, before the lap that ends on
  // the reward.
  for (int32_t slot = 0; slot < SlotCount; ++slot) {
    light(slot, true);
    co_await engine::WaitForSeconds(delay);
    light(slot, false);
  }
  // The last partial lap slows from 0.1 to 0.2 seconds a slot.
  int32_t slot = 0;
  light(slot, true);
  // For slot 4 the waits are 0.1, 0.125, 0.15 and 0.175 seconds. For slot 0 the loop is skipped,
  // so the division by end never meets a zero.
  while (slot != end) {
    co_await engine::WaitForSeconds(delay);
    delay += 0.1 / end;
    light(slot, false);
    light(++slot, true);
  }
  // The light rests on the won slot for a moment and stays lit behind the award view;
  // HideHighlights puts it out later.
  co_await engine::WaitForSeconds(0.8);
  ShowAwardView(end, money);
}

// Reached from the end of the animation, or from OnEnter when that animation was cut short. It
// pays nothing itself. Clearing _animating lets the next turn start.
void WinPhoneView::ShowAwardView(int32_t end, int32_t money) {
  _animating = false;
  SaveCurrentPlayer();
  InitChipProgress();
  if (TurnCount)
    TurnCount->SetText(LocalizationManager::GetStringFormatOf("win_phone_left_times",
                                                              {_baseInfo.remainPlayCount}));
  // The slot's reward as it was drawn: the page may show the next round by now.
  const TurntableRewardInfo* info = end == _animationEnd ? &_animationReward : nullptr;
  int32_t type = info ? info->rewardType : 0;
  engine::Log::Info("ShowAwardView:awardType=" + std::to_string(type));
  SetShown(Mask, false);
  // A positive amount of money picks the money view, otherwise a chip reward picks the reward
  // view. A money reward with a count of 0 opens neither.
  if (money > 0)
    ShowView("ui_getmoney", {money, EGetMoneyType::WinPhone});
  else if (info && (type == WinPhoneMiscTbl::HUAWEI_CHIP || type == WinPhoneMiscTbl::RMB_CHIP))
    ShowView("ui_reward", {type == WinPhoneMiscTbl::HUAWEI_CHIP ? ERewardType::WinPhone_PhoneChip
                                                                : ERewardType::WinPhone_MoneyChip,
                           info->count, true});
}

}  // namespace zorvik
