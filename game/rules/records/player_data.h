#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/json.h"
#include "game/rules/activities/online_reward_data.h"
#include "game/rules/activities/roulette_data.h"
#include "game/rules/activities/seven_goal_data.h"
#include "game/rules/activities/sign_data.h"
#include "game/rules/activities/task_data.h"
#include "game/rules/activities/win_phone_data.h"
#include "game/rules/cashout/with_draw_data.h"
#include "game/rules/cashout/with_draw_video_data.h"
#include "game/rules/grid/package_data.h"
#include "game/rules/progression/level_up_reward_data.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/records/e_level_up_exp_type.h"

namespace zorvik {

struct HeroConfig;

// Everything about the player's progress. The fields are saved as JSON members in this order.
struct PlayerData {
  bool IsNewPlayer = false;  // true only in a record created during this run
  int32_t PlayerLevel = 0;
  int32_t Level = 0;      // highest hero level reached
  int32_t GameLevel = 0;  // battle level
  int32_t Exp = 0;        // experience toward the next player level
  std::string Id;
  std::string NickName;
  std::string HeadName;
  int64_t Money = 0;  // 1/10000 yuan
  int32_t Energy = 0;
  float TodayOnlineTime = 0;  // seconds
  float TotalOnlineTime = 0;  // seconds
  std::string LoginDateTime;  // last daily refresh, "yyyy-MM-dd HH:mm:ss"
  int32_t TodayEnergyCount = 0;
  float DailyFLBtnCountDown = 0;  // seconds
  std::vector<WithDrawVideoData> WithDrawVideoDataList;
  SevenGoalData SevenGoalDatas;
  zorvik::TaskData TaskData;
  zorvik::RouletteData RouletteData;
  zorvik::OnlineRewardData OnlineRewardData;
  zorvik::LevelUpRewardData LevelUpRewardData;
  std::vector<PackageData> ItemDatas;  // the merge grid, one entry per cell
  zorvik::SignData SignData;
  zorvik::WithDrawData WithDrawData;
  zorvik::WinPhoneData WinPhoneData;
  bool InGuide = false;
  int32_t GuideStep = 0;
  std::string GUID;  // player identity sent with the server connect
  bool BindWeChat = false;
  int32_t TotalADCount = 0;
  std::string OpenId;
  std::string UserId;
  int64_t EndTime = 0;  // local time of the last save, in ticks
  int32_t PigLevel = 0;
  int32_t PigExp = 0;
  int32_t AdCoin = 0;
  int32_t FlyRedPocketDailyCount = 0;
  float FlyRedPocketTime = 0;  // seconds
  std::vector<int32_t> BossRedPocketList;

  ZORVIK_FIELDS(IsNewPlayer, PlayerLevel, Level, GameLevel, Exp, Id, NickName, HeadName, Money,
                Energy, TodayOnlineTime, TotalOnlineTime, LoginDateTime, TodayEnergyCount,
                DailyFLBtnCountDown, WithDrawVideoDataList, SevenGoalDatas, TaskData, RouletteData,
                OnlineRewardData, LevelUpRewardData, ItemDatas, SignData, WithDrawData,
                WinPhoneData, InGuide, GuideStep, GUID, BindWeChat, TotalADCount, OpenId, UserId,
                EndTime, PigLevel, PigExp, AdCoin, FlyRedPocketDailyCount, FlyRedPocketTime,
                BossRedPocketList)

  // A new player's record, registered with the host.
  static PlayerData CreatePlayerData();

  // Money, energy and experience. Each returns the new value; the caller saves the record.
  // Negative amounts pay nothing. Money is also listed as a money record; kills and merges
  // add to one running record of their kind.
  int64_t AddMoney(int64_t addMoney, EGetMoneyType type);
  // No lower bound: the caller checks the balance.
  int64_t UseMoney(int64_t useMoney);
  // The money in yuan with two decimals, as every screen shows the player's balance.
  std::string MoneyInYuan() const;
  // Adds `num` energy when it is positive.
  int32_t AddEnergy(int32_t num);
  // Subtracts `num` energy when it is positive; no lower bound.
  int32_t UseEnergy(int32_t num);
  // Raises the player level as often as the experience allows; the top level keeps collecting.
  int32_t AddExp(int32_t exp);
  void AddExp(ELevelUpExpType expType);
  // Progress toward the next player level, 0 to 1.
  float GetExpRatio() const;

  // Spends (negative) or earns ad coins; saves the record.
  void ChangeAdCoin(int32_t adCoin);
  // A rewarded video has been watched.
  void AddAdCount();

  bool IsUnLockHero(const HeroConfig& hero) const;
  // What a feeding of the piggy bank would do now.
  enum class EPigFeed { Allowed, Ignored, NotEnoughCoins, TopBarFull };
  EPigFeed CheckPigFeed() const;
  // A feeding of the piggy bank would be taken.
  bool HasRedPoint_Pig() const;
  // Some goal of that event day is reached and not yet claimed.
  bool ShowSevenDayRedPoint(int32_t day);
  // [stage, position 1 to 5] of a game level; five levels form a stage.
  static std::vector<int32_t> GetGameLevelStage(int32_t level);
  // Right after a won level: a boss win puts a boss red pocket aside (and offers it), an
  // ordinary win may offer a red pocket.
  void AddBossRedPocket();

  // Once per launch: rolls the activities forward and, on a new calendar day, resets the daily
  // counters.
  void DailyRefresh();
  // Every frame: the play-time clocks and the free-energy cool-down.
  void UpdateTime(float deltaTime);

  std::optional<engine::DateTime> getLoginDataTime() const;
  void setLoginDataTime(engine::DateTime time);
};

}  // namespace zorvik
