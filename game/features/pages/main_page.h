#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/features/battle/main_page_effects.h"
#include "game/features/pages/fly_red.h"
#include "game/features/pages/fly_reward.h"
#include "game/features/pages/jump_money.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/online_reward_tbl.h"

namespace zorvik {

// The screen layer above the battlefield and the merge grid: money, level, energy and stage,
// one button per feature with a red point where something waits, the floating red pocket,
// the online-reward bubble and the boss red pockets. It also shows money arriving: a red
// pocket that flies to the money display, and the amount jumping beside it. In audit mode the
// money features are hidden or silent.
class MainPage : public SingletonBehaviour<MainPage, MainPageEffects>, public MainPageEffects {
 public:
  static constexpr float EnergyRefreshSeconds = 0.6f;
  static constexpr float RedPointRefreshSeconds = 0.1f;
  static constexpr float WaterDepth = 100;

  engine::Ref<engine::Text> BossNum;
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> Money;
  engine::Ref<engine::Text> RMB;
  engine::Ref<engine::Text> Stage;
  engine::Ref<engine::Button> PigBtn;
  engine::Ref<engine::Button> WithdrawBtn;
  engine::Ref<engine::Button> BonusBtn;
  engine::Ref<engine::Button> SevenGoalBtn;
  engine::Ref<engine::Button> WinPhoneBtn;
  engine::Ref<engine::Button> EveryDayWithDrawBtn;
  engine::Ref<engine::Button> LevelUpRewardBtn;
  engine::Ref<engine::Button> OnlineRewardBtn;
  engine::Ref<engine::Button> HeadBtn;
  engine::Ref<engine::Button> BoxBtn;
  engine::Ref<engine::Button> BossRedPocketBtn;
  engine::Ref<engine::Button> TaskBtn;
  engine::Ref<engine::Button> SignBtn;
  engine::Ref<engine::Button> HandBookBtn;
  engine::Ref<engine::Button> RouletteBtn;
  engine::Ref<engine::Button> FlyButton;
  engine::Ref<engine::Text> LeaveTime;
  engine::Ref<engine::Animator> OnlineAnimator;
  engine::Ref<engine::GameObject> CanRewardOnline;
  engine::Ref<engine::Text> LeaveCount;
  // Shown while the energy is above the cap: that extra is trimmed at the next launch.
  engine::Ref<engine::GameObject> EnergyBonus;
  engine::Ref<engine::Text> EnergyBonusText;
  engine::Ref<flyReward> FlyReward;
  engine::Prefab FlyRedObj;
  engine::Ref<engine::GameObject> FlyRedContent;
  engine::Ref<engine::GameObject> FlyRed2;
  engine::Ref<zorvik::JumpMoney> JumpMoney;
  engine::Ref<engine::GameObject> FlyEndPoint;
  engine::Ref<engine::GameObject> Water;
  engine::Ref<engine::Image> WaterValue;
  engine::Ref<engine::GameObject> BossRedPocketBg;
  engine::Ref<engine::GameObject> WithDrawObj;
  engine::Ref<engine::GameObject> SignAni;
  engine::Ref<engine::GameObject> HandbookAni;
  engine::Ref<engine::GameObject> SevenRed;
  engine::Ref<engine::GameObject> WinPhoneRed;
  engine::Ref<engine::GameObject> EveryDayDrawRed;
  engine::Ref<engine::GameObject> PigRed;
  engine::Ref<engine::GameObject> LevelUpRewardRed;
  engine::Ref<engine::GameObject> TaskRed;
  engine::Ref<engine::GameObject> SignTask;
  engine::Ref<engine::GameObject> RouletteRed;

  void Init();
  void Audit();
  void SetStageText() override;
  void RefreshOnlineReward();
  // A red pocket flies from `start` to the money display, then `onFinished` runs (at once in
  // audit mode, so rewards are still paid).
  void GenerateFlyRed(engine::Vec3 start, std::function<void()> onFinished) override;
  void ShowJumpMoney(int64_t add, EGetMoneyType type, bool addMoney) override;
  void ShowFlyRed();

  void ClickTask();
  void ClickOnlineReward();
  void ClickLevelUpReward();
  void ClickRoulette();
  void ClickSign();
  void ClickSevenGoal();
  void ClickWithDraw();
  void ClickHandBook();
  void ClickWinPhone();
  void ClickBonus();
  void ClickHead();
  void ClickBox();
  void EveryDayWithDrawBtnClickBtn();
  void ClickPig();
  void ClickFly();
  void ClickBossRedPocket();

  const std::vector<engine::Ref<FlyRed>>& FlyReds() const { return _flyReds; }
  const std::optional<OnlineRewardConfig>& NextOnlineReward() const {
    return _nextOnlineRewardConfig;
  }
  bool RefreshingOnlineReward() const { return _refreshOnlineReward; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Connect(const engine::Ref<engine::Button>& button, void (MainPage::*click)());
  void UpdateEnergy(float deltaTime);
  // The energy caption and the gauge's level.
  void ShowEnergy();
  void UpdateOnlineReward();
  void UpdateRedPoint(float deltaTime);
  void OpenAutomaticViews();
  FlyRed* CheckFlyRed();

  int32_t _maxEnergy = 0;
  float _energyTime = 0;
  bool _refreshOnlineReward = false;
  std::optional<OnlineRewardConfig> _nextOnlineRewardConfig;
  bool _showSign = true;
  bool _showRoulette = true;
  float _redPointTime = 0;
  std::vector<engine::Ref<FlyRed>> _flyReds;
  std::vector<std::pair<engine::Ref<engine::Button>, int>> _listeners;
};

}  // namespace zorvik
