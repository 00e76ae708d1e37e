/*
 * Keeps the main screen in step with the current player's record and turns taps into pop-up views.
 * Awake wires the buttons, Start loads the starting state, and Update then copies the record into
 * labels, gauges and red points, doing nothing while there is no player. Most click handlers just
 * open a view by its name; the online reward and the floating pocket first change the record and
 * save it. The online reward runs in a cycle: a refresh picks the next table row, Update counts
 * down to it, a tap claims it, and the pop-up's callbacks start the next refresh.
 */
#include "game/features/pages/main_page.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/clock.h"
#include "game/features/grid/current_player.h"
#include "game/rules/common/utils.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/tips_view.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// Pads to at least two digits and never cuts: 5 gives "05", 125 gives "125". Sixteen characters
// hold the longest 32-bit int with its sign and terminator.
std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

void MainPage::Awake() {
  SingletonBehaviour::Awake();
  UIManager::AddEventButton(Owner(), Owner()->Name());
  _flyReds.clear();
  Connect(TaskBtn, &MainPage::ClickTask);
  Connect(OnlineRewardBtn, &MainPage::ClickOnlineReward);
  Connect(LevelUpRewardBtn, &MainPage::ClickLevelUpReward);
  Connect(RouletteBtn, &MainPage::ClickRoulette);
  Connect(SignBtn, &MainPage::ClickSign);
  Connect(SevenGoalBtn, &MainPage::ClickSevenGoal);
  Connect(WithdrawBtn, &MainPage::ClickWithDraw);
  Connect(HandBookBtn, &MainPage::ClickHandBook);
  Connect(WinPhoneBtn, &MainPage::ClickWinPhone);
  Connect(BonusBtn, &MainPage::ClickBonus);
  Connect(HeadBtn, &MainPage::ClickHead);
  Connect(BoxBtn, &MainPage::ClickBox);
  Connect(EveryDayWithDrawBtn, &MainPage::EveryDayWithDrawBtnClickBtn);
  Connect(PigBtn, &MainPage::ClickPig);
  Connect(FlyButton, &MainPage::ClickFly);
  Connect(BossRedPocketBtn, &MainPage::ClickBossRedPocket);
  if (flyReward* fly = FlyReward.Get()) fly->Hide();
}

// The listeners hold a plain pointer to this page, so they must come off before it goes, or a
// later tap would call into a destroyed object. A button that is already gone is skipped.
void MainPage::OnDestroy() {
  for (auto& [button, id] : _listeners)
    if (button) button->OnClick.RemoveListener(id);
  _listeners.clear();
  SingletonBehaviour::OnDestroy();
}

// Stores the listener id next to its button, because OnDestroy needs both to disconnect. A button
// the scene does not supply is ignored, so its feature just has no entry point here.
void MainPage::Connect(const engine::Ref<engine::Button>& button, void (MainPage::*click)()) {
  if (!button) return;
  int id = button->OnClick.AddListener([this, click] { (this->*click)(); });
  _listeners.emplace_back(button, id);
}

void MainPage::Start() {
  SDKManager::GameEntrance();
  Init();
  // Audit has to follow Init: Init turns the online-reward countdown on through
  // RefreshOnlineReward, and Audit turns it off again. In the opposite order the countdown would
  // keep running in audit mode.
  if (InAudit()) {
    if (LocalizationManager* lang = LocalizationManager::Instance()) lang->SwitchAudit();
    Audit();
  }
}

void MainPage::Init() {
  // Read before ShowEnergy, which returns without drawing anything while the cap is zero or less.
  _maxEnergy = Config::Get<int32_t>("MaxEnergy");
  ShowEnergy();  // from the first frame on, not only at the first refresh
  SetStageText();
  RefreshOnlineReward();
  if (PlayerData* player = CurrentPlayer()) SDKManager::SDKLogin(player->GUID);
}

void MainPage::Audit() {
  // The loops go over pointers, so the list holds no copies of the references. There are two loops
  // because a braced list needs one element type, and buttons and plain objects differ.
  for (auto* button : {&LevelUpRewardBtn, &OnlineRewardBtn, &SevenGoalBtn, &WinPhoneBtn, &BonusBtn,
                       &EveryDayWithDrawBtn, &BossRedPocketBtn})
    SetShown(*button, false);
  for (auto* part : {&WithDrawObj, &SignAni, &HandbookAni}) SetShown(*part, false);
  _refreshOnlineReward = false;
}

void MainPage::SetStageText() {
  engine::Text* label = Stage.Get();
  PlayerData* player = CurrentPlayer();
  if (!label || !player) return;
  std::vector<int32_t> stage = PlayerData::GetGameLevelStage(player->GameLevel);
  if (stage.size() < 2) return;
  label->SetText(LocalizationManager::GetStringFormatOf("game_level", {stage[0], stage[1]}));
}

void MainPage::RefreshOnlineReward() {
  _refreshOnlineReward = true;
  // Cleared first, so that when no further row exists the value stays empty and UpdateOnlineReward
  // hides the bubble instead of counting towards the old reward. The row found is copied, so later
  // frames do not depend on the table's pointer.
  _nextOnlineRewardConfig.reset();
  PlayerData* player = CurrentPlayer();
  const auto* table = TableManager::GetTable<OnlineRewardTbl>();
  if (!player || !table) return;
  if (const OnlineRewardConfig* next = table->NextReward(player->OnlineRewardData.RewardedId))
    _nextOnlineRewardConfig = *next;
}

// Reuses the first pocket that is not playing and creates one only when all are busy, so the pool
// grows to the largest number in use at once. The caller must launch the result right away: until
// then it still counts as free and could be handed out twice.
FlyRed* MainPage::CheckFlyRed() {
  for (const auto& ref : _flyReds)
    if (FlyRed* pocket = ref.Get(); pocket && !pocket->Playing()) return pocket;
  engine::GameObject* pocket = engine::Instantiate(FlyRedObj, FlyRedContent.Get());
  FlyRed* fly = pocket ? pocket->GetComponent<FlyRed>() : nullptr;
  if (fly) _flyReds.emplace_back(fly);
  return fly;
}

void MainPage::GenerateFlyRed(engine::Vec3 start, std::function<void()> onFinished) {
  FlyRed* pocket = InAudit() ? nullptr : CheckFlyRed();
  engine::GameObject* end = FlyEndPoint.Get();
  if (!pocket || !end) {
    // Without a pocket to show (audit mode, or a scene without one) the reward still arrives.
    if (onFinished) onFinished();
    return;
  }
  pocket->Init(start, end->Position(), std::move(onFinished));
}

void MainPage::ShowJumpMoney(int64_t add, EGetMoneyType type, bool addMoney) {
  if (InAudit()) return;
  // The type needs its namespace here because the member of the same name hides it inside the
  // class.
  if (zorvik::JumpMoney* jump = JumpMoney.Get()) jump->Init(add, type, addMoney);
}

void MainPage::ShowFlyRed() {
  if (InAudit()) return;
  // Hiding first makes the next line a fresh activation even when the object is still visible from
  // an earlier call.
  SetShown(FlyRed2, false);
  SetShown(FlyRed2, true);
}

void MainPage::Update() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  float deltaTime = static_cast<float>(engine::Engine::Current().DeltaTime());

  // This only ever switches the button on; below the limit it keeps whatever state it had.
  if (player->Level >= Config::Get<int32_t>("RecommendationLimitLevel")) SetShown(BoxBtn, true);
  OpenAutomaticViews();
  UpdateEnergy(deltaTime);
  if (Money) Money->SetText(std::to_string(player->Money));
  if (Level)
    Level->SetText(LocalizationManager::GetStringFormatOf("lv_prefix", {player->PlayerLevel}));
  if (_refreshOnlineReward) UpdateOnlineReward();
  // The player's own balance, as the withdrawal view shows it; a dividend figure in this place
  // reads as the balance.
  if (RMB)
    RMB->SetText(LocalizationManager::GetStringFormatOf("money_rule1", {player->MoneyInYuan()}));

  // The inactive check keeps ShowFly from being called again on every frame of a flight. With a
  // daily count of 10, the pocket can still appear after nine taps but not after the tenth.
  flyReward* fly = FlyReward.Get();
  if (!InAudit() && fly &&
      player->FlyRedPocketDailyCount < Config::Get<int32_t>("FlyRedPocketDailyCount", 10) &&
      player->FlyRedPocketTime >= static_cast<float>(Config::Get<int32_t>("FlyRedPocketCD", 30)) &&
      !fly->Owner()->ActiveSelf())
    fly->ShowFly();

  UpdateRedPoint(deltaTime);

  size_t bossPockets = player->BossRedPocketList.size();
  SetShown(BossRedPocketBg, bossPockets >= 1 && !InAudit());
  if (BossNum) BossNum->SetText(bossPockets >= 1 ? std::to_string(bossPockets) : std::string());
}

// Opens at most one view per call, and sign-in goes before the roulette. Each flag is cleared as
// its view opens, so a view the player dismisses does not reopen on the next frame; the roulette
// gets its turn on a later frame, once nothing is showing.
void MainPage::OpenAutomaticViews() {
  PlayerData* player = CurrentPlayer();
  UIManager* ui = UIManager::Instance();
  if (!player || player->IsNewPlayer || !ui || !ui->Inited() || ui->ShowingUI()) return;
  // A guide left unfinished runs again first; the views wait until it ends (it is hidden, and
  // never ends, while the store reviews the game).
  if (player->InGuide && !InAudit()) return;
  if (!player->SignData.Signed() && _showSign) {
    _showSign = false;
    ui->ShowUI("ui_sign");
  } else if (player->RouletteData.LeaveCount() >= 1 && _showRoulette) {
    _showRoulette = false;
    ui->ShowUI("ui_roulette");
  }
}

// The caption is rewritten only every EnergyRefreshSeconds, while the fill follows the energy on
// each frame. The cap check also guards the division.
void MainPage::UpdateEnergy(float deltaTime) {
  PlayerData* player = CurrentPlayer();
  if (!player || _maxEnergy <= 0) return;
  _energyTime += deltaTime;
  if (_energyTime >= EnergyRefreshSeconds) {
    ShowEnergy();
    _energyTime = 0;
  }
  if (engine::Image* fill = WaterValue.Get())
    fill->SetFillAmount(static_cast<float>(player->Energy) / static_cast<float>(_maxEnergy));
}

void MainPage::ShowEnergy() {
  PlayerData* player = CurrentPlayer();
  if (!player || _maxEnergy <= 0) return;
  float ratio = static_cast<float>(player->Energy) / static_cast<float>(_maxEnergy);
  if (LeaveCount)
    LeaveCount->SetText(
        LocalizationManager::GetStringFormatOf("buy_energy", {player->Energy, _maxEnergy}));
  int32_t bonus = player->Energy - _maxEnergy;
  SetShown(EnergyBonus, bonus > 0);
  if (EnergyBonusText && bonus > 0)
    EnergyBonusText->SetText(LocalizationManager::GetStringFormatOf("energy_bonus", {bonus}));
  // The water sinks as energy falls: a full gauge sits at 0, half at -50 and empty at -100. The
  // clamp keeps energy above the cap from lifting it past 0.
  if (engine::GameObject* water = Water.Get())
    water->LocalPosition.y = -WaterDepth * (1 - std::clamp(ratio, 0.0f, 1.0f));
}

void MainPage::UpdateOnlineReward() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (!_nextOnlineRewardConfig) {
    SetShown(OnlineRewardBtn, false);
    return;
  }
  // In double: a table's largest wait (2147483647 s) rounds past the int range as a float.
  double remaining =
      static_cast<double>(_nextOnlineRewardConfig->seconds) - player->OnlineRewardData.OnlineTime;
  engine::Animator* animator = OnlineAnimator.Get();
  if (remaining > 0) {
    // The fraction is dropped, so 125.9 seconds shows as 02:05 and the last second as 00:00 before
    // the reward opens. Minutes are not split into hours: 3600 seconds shows as 60:00.
    auto whole = static_cast<int64_t>(remaining);
    if (LeaveTime)
      LeaveTime->SetText(FormatComposite("{0}:{1}", {TwoDigits(static_cast<int>(whole / 60)),
                                                     TwoDigits(static_cast<int>(whole % 60))}));
    SetShown(CanRewardOnline, false);
    if (animator) animator->SetEnabled(false);
    // Stopping the animator can leave the bubble tilted in mid-swing, so its rotation is set
    // upright by hand.
    if (engine::GameObject* bubble = ObjectOf(OnlineRewardBtn)) bubble->LocalRotation = 0;
  } else {
    if (LeaveTime) LeaveTime->SetText("");
    SetShown(CanRewardOnline, true);
    if (animator) animator->SetEnabled(true);
  }
}

void MainPage::UpdateRedPoint(float deltaTime) {
  _redPointTime += deltaTime;
  if (_redPointTime < RedPointRefreshSeconds) return;
  _redPointTime = 0;
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  SetShown(SevenRed, player->SevenGoalDatas.HasRedPoint());
  // This check and the box button use Level, while the level caption and the level-up reward use
  // PlayerLevel; the two fields are not interchangeable.
  SetShown(WinPhoneRed, player->WinPhoneData.HasRedPoint(player->Level));
  const auto& videos = player->WithDrawVideoDataList;
  SetShown(EveryDayDrawRed,
           std::any_of(videos.begin(), videos.end(), [](const WithDrawVideoData& row) {
             // A row counts when its progress is complete but it has not been finished yet.
             return !row.Finished && row.Progress >= 1.0f;
           }));
  SetShown(PigRed, player->HasRedPoint_Pig());
  SetShown(LevelUpRewardRed, player->LevelUpRewardData.HasRedPoint(player->PlayerLevel));
  SetShown(TaskRed, player->TaskData.ShowRedPoint());
  SetShown(SignTask, player->SignData.IsCanOnline() ||
                         SignData::IsCanSign(false, engine::Clock::Now(), *player));
  SetShown(RouletteRed, player->RouletteData.LeaveCount() > 0);
}

void MainPage::ClickTask() {
  ShowView("ui_task");
}

void MainPage::ClickOnlineReward() {
  PlayerData* player = CurrentPlayer();
  // The button can be tapped during the countdown as well, so the waiting time is checked again
  // here.
  if (!player || !_nextOnlineRewardConfig ||
      player->OnlineRewardData.OnlineTime < static_cast<float>(_nextOnlineRewardConfig->seconds))
    return;
  OnlineRewardConfig reward = *_nextOnlineRewardConfig;
  player->OnlineRewardData.Reward(reward.id);
  // Saved before the pop-up opens, so the claim is on record even if the game ends while the
  // pop-up is up.
  SaveCurrentPlayer();
  // Freezes the bubble while the pop-up is open; the callbacks below switch it on again.
  _refreshOnlineReward = false;
  // The page may be destroyed before the pop-up closes, so the callback holds a checked reference
  // rather than the bare pointer.
  engine::Ref<MainPage> self(this);
  std::function<void()> refresh = [self] {
    if (MainPage* page = self.Get()) page->RefreshOnlineReward();
  };
  // The same action serves closing, a plain claim and a claim paid by video. Leaving one out would
  // keep the countdown frozen after that way out.
  ShowView("ui_getmoney",
           {reward.rewardCount, EGetMoneyType::OnlineReward, refresh, refresh, refresh});
}

void MainPage::ClickLevelUpReward() {
  ShowView("ui_levelupreward");
}

void MainPage::ClickRoulette() {
  ShowView("ui_roulette");
}

void MainPage::ClickSign() {
  ShowView("ui_sign");
}

void MainPage::ClickSevenGoal() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (player->SevenGoalDatas.NowDay() == -1) {
    // Asking for the day may just have marked the event as over.
    SaveCurrentPlayer();
    TipsView::Show(LocalizationManager::GetStringOf("seven_end"), {}, TipsView::CurrentColor());
    return;
  }
  ShowView("ui_sevengoal");
}

void MainPage::ClickWithDraw() {
  if (!InAudit()) ShowView("ui_withdraw");
}

void MainPage::ClickHandBook() {
  ShowView("ui_handbook");
}

void MainPage::ClickWinPhone() {
  ShowView("ui_winPhone");
}

void MainPage::ClickBonus() {
  ShowView("ui_bonus");
}

void MainPage::ClickHead() {
  // Audit leaves this button visible, so the tap itself is ignored in that mode.
  if (!InAudit()) ShowView("ui_usercenter");
}

void MainPage::ClickBox() {
  SDKManager::ShowRecommendationList();
}

void MainPage::EveryDayWithDrawBtnClickBtn() {
  ShowView("ui_withDrawVideo");
}

void MainPage::ClickPig() {
  if (!InAudit()) ShowView("ui_pig");
}

void MainPage::ClickFly() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (flyReward* fly = FlyReward.Get()) fly->Hide();
  int amount = Utils::RandomRange(Config::Get<int32_t>("FlyRedPocketMoneyMin", 100),
                                  Config::Get<int32_t>("FlyRedPocketMoneyMax", 200));
  // The daily count and the cooldown are used up on the tap, so closing the pop-up unclaimed still
  // costs one of the day's pockets.
  player->FlyRedPocketDailyCount += 1;
  player->FlyRedPocketTime = 0;
  SaveCurrentPlayer();
  ShowView("ui_getmoney", {amount, EGetMoneyType::FlyRed});
}

void MainPage::ClickBossRedPocket() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // The list is only checked here, so the badge keeps its number until the opened view removes a
  // pocket.
  if (!player->BossRedPocketList.empty()) {
    ShowView("ui_getbossmoney");
    return;
  }
  TipsView::Show(LocalizationManager::GetStringFormatOf("bossRedPocektNotExits", {}), {},
                 TipsView::CurrentColor());
}

}  // namespace zorvik
