/*
 * Creates a new player's record, rolls it into a new day and advances its clocks. Starting values
 * and daily grants come from the settings, while each activity's own record does its part of the
 * reset. The login time ties these together: creation and the daily reset both write it, and
 * DailyRefresh reads it to decide whether the day has changed.
 */
#include "game/rules/records/player_data.h"

#include "engine/crypto.h"
#include "engine/device/device_id.h"
#include "engine/random.h"
#include "game/rules/common/host_events.h"
#include "game/rules/common/time_utils.h"
#include "game/rules/tables/config.h"

namespace zorvik {

namespace {

// Writing and parsing the login time share this format; changing it makes stored times unreadable,
// which triggers a daily reset.
constexpr std::string_view MomentFormat = "yyyy-MM-dd HH:mm:ss";
constexpr size_t DeviceIdentityLength = 64;

int32_t DailyEnergyGrants() {
  return Config::Get<int32_t>("EnergyDailyCount", 50);
}

}  // namespace

PlayerData PlayerData::CreatePlayerData() {
  PlayerData player;
  player.IsNewPlayer = true;
  player.PlayerLevel = 1;
  player.Level = 1;
  player.GameLevel = 1;
  player.Exp = 0;

  player.NickName = "游客" + std::to_string(engine::Random::Range(10000, 99999));
  player.Id = std::to_string(engine::Random::Range(100000000, 999999999));
  player.HeadName = "icon_head_" + std::to_string(engine::Random::Range(1, 16));

  player.WithDrawVideoDataList.clear();
  // Marks today as already begun, so a refresh later the same day skips the reset; that is why the
  // daily energy grant is also filled in here.
  player.setLoginDataTime(engine::Clock::Now());

  player.SevenGoalDatas = {};
  player.SevenGoalDatas.Init();
  player.TaskData = {};
  player.RouletteData = {};
  player.OnlineRewardData = {};
  player.LevelUpRewardData = {};
  player.SignData = {};
  player.SignData.Init();

  player.Energy = Config::Get<int32_t>("NewPlayerEnergy", 40);
  player.TodayEnergyCount = DailyEnergyGrants();

  player.ItemDatas.clear();
  player.WithDrawData = {};
  player.WithDrawData.Init();
  player.WinPhoneData = {};
  player.WinPhoneData.Init();

  player.GuideStep = 1;
  player.InGuide = true;

  player.GUID = engine::crypto::NewGuid();
  player.FlyRedPocketDailyCount = 0;
  player.BindWeChat = false;
  player.PigLevel = 1;
  player.PigExp = 0;
  player.BossRedPocketList.clear();

  if (HostEvents* host = HostEvents::Current()) host->PlayerCreated(player.GUID);

  auto device = engine::DeviceId::Read();
  // The identity is the first 64 characters of the device's; a missing or shorter one is replaced
  // by a fresh GUID.
  player.GUID = device && device->size() >= DeviceIdentityLength
                    ? device->substr(0, DeviceIdentityLength)
                    : engine::crypto::NewGuid();

  player.TotalADCount = 0;
  player.AdCoin = 0;
  return player;
}

void PlayerData::DailyRefresh() {
  // The steps from here to the login check run at every call, even on the same day.
  SevenGoalDatas.NowDay();
  SevenGoalDatas.CheckTask(Level);
  WithDrawData.CheckDate();
  SignData.Check();

  FlyRedPocketTime = 0;

  auto login = getLoginDataTime();
  // An unreadable login time cannot prove the day is the same: reset as for a new day.
  if (login && !TimeUtils::IsDailyFirst(login->Ticks)) return;
  TodayOnlineTime = 0;
  // Moves the mark to today; otherwise each further launch today would reset the counters again.
  setLoginDataTime(engine::Clock::Now());
  TaskData.ResetDailyTask();
  OnlineRewardData.Reset();
  SignData.ResetDaily();
  TodayEnergyCount = DailyEnergyGrants();
  FlyRedPocketDailyCount = 0;
}

void PlayerData::UpdateTime(float deltaTime) {
  FlyRedPocketTime += deltaTime;
  TodayOnlineTime += deltaTime;
  TotalOnlineTime += deltaTime;
  OnlineRewardData.UpdateTime(deltaTime);
  SignData.UpdateTime(deltaTime);
  // Stops once it reaches zero or just below: 0.01 left and a frame of 0.02 leave -0.01.
  if (DailyFLBtnCountDown > 0) DailyFLBtnCountDown -= deltaTime;
}

std::optional<engine::DateTime> PlayerData::getLoginDataTime() const {
  // Gives none when the text does not match the format, for example when it is empty.
  return engine::DateTime::ParseExact(LoginDateTime, MomentFormat);
}

void PlayerData::setLoginDataTime(engine::DateTime time) {
  LoginDateTime = time.ToString(MomentFormat);
}

}  // namespace zorvik
