/*
 * Changes the player's money, energy, experience and ad coins, and answers what those balances
 * allow. One payment reaches the money records, the balance, the task count and the host events in
 * a single call, and a watched video feeds the ad counters, the tasks, the withdrawals and,
 * through the experience, the player level. Additions to the balances stop at the limits of their
 * type instead of wrapping. ChangeAdCoin and a boss win save through DataManager; the money,
 * energy and experience methods leave that to the caller.
 */
#include <algorithm>
#include <climits>
#include <iterator>

#include "engine/random.h"
#include "game/rules/activities/seven_goal_item_content.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/common/host_events.h"
#include "game/rules/common/text_format.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/records/player_data.h"
#include "game/rules/records/pop_ups.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/level_tbl.h"
#include "game/rules/tables/level_up_tbl.h"
#include "game/rules/tables/pig_level_tbl.h"
#include "game/rules/tables/seven_goal_tbl.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

namespace {

constexpr int32_t LevelsPerStage = 5;
// From this won level on, the level table's ids 11 to 50 repeat.
constexpr int32_t FirstCycledLevel = 50;

// Null when no row has this level; callers then leave the level alone or answer 0.
const LevelUpConfig* LevelUpRow(int32_t level) {
  return TableManager::GetConfig<LevelUpTbl, LevelUpConfig>(
      [level](const LevelUpConfig& row) { return row.Level == level; });
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // Two numbers can only overflow when they share a sign, so the sign of `b` alone tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  // The sum is formed in 64 bits, where two 32-bit values cannot overflow, and only then cut to
  // the 32-bit range.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// A pop-up may open only over the game itself, and cash never shows while the store reviews.
PopUps* FreePopUps() {
  PopUps* popUps = PopUps::Current();
  if (!popUps || popUps->AnyViewOpen()) return nullptr;
  if (InAudit()) return nullptr;
  return popUps;
}

bool SmallIncome(int32_t type) {
  return type == static_cast<int32_t>(EGetMoneyType::Enemy) ||
         type == static_cast<int32_t>(EGetMoneyType::Merge);
}

// Kills and merges pay a few coins many times a minute: each adds to one running record of its
// kind (restamped and moved to the end) for as long as only such small incomes follow it, so
// that the list shows them without being flooded.
void AddSmallIncomeRecord(WithDrawData& data, float money, int32_t type) {
  auto& list = data.RedPocketRecordList;
  // Walks from the newest record back and stops at the first that is neither a kill nor a merge.
  // With Task, Enemy 30, Merge 20 in the list, a kill paying 5 steps over Merge, finds Enemy and
  // leaves Task, Merge 20, Enemy 35.
  for (auto it = list.rbegin(); it != list.rend() && SmallIncome(it->RedPocketType); ++it) {
    if (it->RedPocketType != type) continue;
    // Built before the erase, which invalidates `it`.
    RedPocketRecord running(it->Rmb + money, type);
    // A reverse iterator's base() points one element past the one it names, so the step forward
    // comes first to erase this very record.
    list.erase(std::next(it).base());
    list.push_back(running);
    return;
  }
  data.AddRedPocketRecord(money, type);
}

}  // namespace

int64_t PlayerData::AddMoney(int64_t addMoney, EGetMoneyType type) {
  if (addMoney < 0) return Money;
  // Inside this method WithDrawData and TaskData name the fields, which hide the types of the same
  // name.
  if (SmallIncome(static_cast<int32_t>(type))) {
    AddSmallIncomeRecord(WithDrawData, static_cast<float>(addMoney), static_cast<int32_t>(type));
  } else {
    if (type == EGetMoneyType::Board)
      SevenGoalDatas.AddTaskProgress(SevenGoalType::DropRedPocket, 1);
    WithDrawData.AddRedPocketRecord(static_cast<float>(addMoney), static_cast<int32_t>(type));
  }
  Money = SaturatingAdd(Money, addMoney);
  TaskData.AddTaskCount(ETaskType::TotalMoney, static_cast<int32_t>(addMoney));
  if (HostEvents* host = HostEvents::Current()) host->MoneyGained(static_cast<float>(addMoney));
  return Money;
}

int64_t PlayerData::UseMoney(int64_t useMoney) {
  Money -= useMoney;
  return Money;
}

std::string PlayerData::MoneyInYuan() const {
  // 10000 units make one yuan: 25000 reads "2.50".
  return FixedText(static_cast<double>(Money) / 10000, 2);
}

int32_t PlayerData::AddEnergy(int32_t num) {
  if (num > 0) Energy = SaturatingAdd(Energy, num);
  return Energy;
}

int32_t PlayerData::UseEnergy(int32_t num) {
  if (num > 0) Energy -= num;
  return Energy;
}

int32_t PlayerData::AddExp(int32_t exp) {
  if (exp <= 0) return Exp;
  Exp = SaturatingAdd(Exp, exp);
  const auto* table = TableManager::GetTable<LevelUpTbl>();
  // With no table or no row for the current level, the experience is still kept, but no level is
  // gained.
  const LevelUpConfig* row = table ? LevelUpRow(PlayerLevel) : nullptr;
  if (!row) return Exp;
  // The row count serves as the top level because levels run 1, 2, 3 in row order, a rule
  // CheckContentRules tests.
  int64_t topLevel = static_cast<int64_t>(table->list.size());
  // One gain may pass several levels, each paid at its own price. If two levels cost 100 and 150,
  // 270 experience passes both and leaves 20.
  while (Exp >= row->LevelUpExp && PlayerLevel < topLevel) {
    Exp -= row->LevelUpExp;
    ++PlayerLevel;
    // The host hears of each level passed, not only of the last one.
    if (HostEvents* host = HostEvents::Current()) host->PlayerLevelUp(PlayerLevel);
    row = LevelUpRow(PlayerLevel);
    if (!row) break;
  }
  return Exp;
}

void PlayerData::AddExp(ELevelUpExpType expType) {
  // PlayAd reads "LevelUpExp_1". No default is given, so a missing setting raises
  // KeyNotFoundError.
  AddExp(Config::Get<int32_t>("LevelUpExp_" + std::to_string(static_cast<int32_t>(expType))));
}

float PlayerData::GetExpRatio() const {
  const LevelUpConfig* row = LevelUpRow(PlayerLevel);
  if (!row) return 0;
  return static_cast<float>(Exp) / static_cast<float>(row->LevelUpExp);
}

void PlayerData::ChangeAdCoin(int32_t adCoin) {
  AdCoin = SaturatingAdd(AdCoin, adCoin);
  // Without a DataManager the new balance stays in memory only; inside a SaveTogether the save
  // waits for its end.
  if (auto* data = DataManager::Instance()) data->SavePlayerData();
}

void PlayerData::AddAdCount() {
  AdCoin = SaturatingAdd(AdCoin, 1);
  TotalADCount = SaturatingAdd(TotalADCount, 1);
  TaskData.AddTaskCount(ETaskType::TotalAdCount, 1);
  WithDrawData.AddProgress();
  AddExp(ELevelUpExpType::PlayAd);
}

bool PlayerData::IsUnLockHero(const HeroConfig& hero) const {
  return Level >= hero.Level;
}

PlayerData::EPigFeed PlayerData::CheckPigFeed() const {
  const auto* table = TableManager::GetTable<PigLevelTbl>();
  const PigLevelConfig* row = table ? table->RowOf(PigLevel) : nullptr;
  // At the last row's level, or with a cost below 1, there is nothing to buy. A found row also
  // means the list is not empty, so back() may be read.
  if (!row || PigLevel >= table->list.back().level || row->costAdCoin < 1) return EPigFeed::Ignored;
  if (AdCoin < row->costAdCoin) return EPigFeed::NotEnoughCoins;
  // The highest level's bar is never filled by feeding: coins that would fill it buy nothing.
  int32_t level = PigLevel, exp = PigExp;
  // The feeding is tried on copies of level and experience, as this check must leave the record
  // unchanged.
  table->AddExp(level, exp, row->costAdCoin);
  table->AddExp(level, exp, 0);
  const PigLevelConfig* fedRow = table->RowOf(level);
  if (level >= table->MaxLevel() && fedRow && exp >= fedRow->needAdCoin)
    return EPigFeed::TopBarFull;
  return EPigFeed::Allowed;
}

bool PlayerData::HasRedPoint_Pig() const {
  return CheckPigFeed() == EPigFeed::Allowed;
}

bool PlayerData::ShowSevenDayRedPoint(int32_t day) {
  const auto* table = TableManager::GetTable<SevenGoalTbl>();
  if (!table) return false;
  for (const SevenGoalConfig* row : table->GetSevenGoalItemByDay(day)) {
    // A goal the player has no entry for is passed over; the first reached one settles the answer.
    const SevenGoalItemData* goal = SevenGoalDatas.GetByDayType(row->type, day);
    if (goal && SevenGoalItemContent(*goal, *row).status == SevenGoalItemData::Reached) return true;
  }
  return false;
}

std::vector<int32_t> PlayerData::GetGameLevelStage(int32_t level) {
  // Rounds up, so a stage's fifth level still belongs to it: level 5 gives stage 1, position 5,
  // and level 6 gives stage 2, position 1.
  int32_t stage = level / LevelsPerStage + (level % LevelsPerStage != 0 ? 1 : 0);
  int32_t position = level % LevelsPerStage == 0 ? LevelsPerStage : level % LevelsPerStage;
  return {stage, position};
}

void PlayerData::AddBossRedPocket() {
  // GameLevel already names the level after the won one. At GameLevel 6 the won level 5 lies in
  // stage 1 and the next in stage 2, so the stage's last level, the boss, was beaten.
  bool bossWon = GetGameLevelStage(GameLevel - 1)[0] < GetGameLevelStage(GameLevel)[0];
  if (bossWon) {
    int amount = engine::Random::Range(Config::Get<int32_t>("bossMoneyMin", 100),
                                       Config::Get<int32_t>("bossMoneyMax", 500));
    // Stored and saved before the pop-up is tried, so the red pocket is kept even when no pop-up
    // may open now.
    BossRedPocketList.push_back(amount);
    if (auto* data = DataManager::Instance()) data->SavePlayerData();
    if (PopUps* popUps = FreePopUps()) popUps->ShowPopUp("ui_getbossmoney");
    return;
  }

  int32_t wonLevel = GameLevel - 1;
  // Won level 50 gives (51 - 12) % 40 + 11 = 50, won level 51 gives 11, and won level 90 gives 50
  // again.
  int32_t levelId = wonLevel < FirstCycledLevel ? wonLevel : (GameLevel - 12) % 40 + 11;
  int chance = engine::Random::Range(0, 10);
  const auto* levels = TableManager::GetTable<LevelTbl>();
  if (!levels) return;
  auto rows = levels->GetConfigAll([levelId](const LevelConfig& row) { return row.id == levelId; });
  PopUps* popUps = FreePopUps();
  // A level has one row per wave, and the first row's chance counts. A roll equal to the chance
  // passes too: 0.5 lets the rolls 0 to 5 through.
  if (!popUps || rows.empty() || rows.front()->redPocektPro < static_cast<float>(chance) / 10.0f)
    return;
  // Unlike a boss red pocket, this amount is not put in the record here; it is only handed to the
  // pop-up.
  int amount = engine::Random::Range(Config::Get<int32_t>("gameLevelUpMoneyMin", 100),
                                     Config::Get<int32_t>("gameLevelUpMoneyMax", 500));
  popUps->ShowMoneyPopUp("ui_getmoney", amount, EGetMoneyType::MapUp);
}

}  // namespace zorvik
