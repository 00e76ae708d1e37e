/*
 * Checks how the player record handles money, energy, experience, ad coins and the red points
 * derived from them. The base fixture swaps in small tables, launches the data layer on the
 * virtual clock and keeps the player record, which the tests then change directly. Effects are
 * read back from the record, from the host calls it made and, for saving, from a second Launch
 * that loads the record again. A check through a second Launch therefore holds only if the tested
 * call itself wrote the record to storage.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "economy_fixture.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"

using namespace zorvik;

namespace {

class PlayerEconomyTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The table is replaced before the launch, so the player starts with the "money" and "ads"
    // tasks that the tests look up by id.
    ReplaceTable("Task", R"([{"taskId":"money","tabType":2,"taskType":8,"needCount":100000},)"
                         R"({"taskId":"ads","tabType":1,"taskType":2,"needCount":3}])");
    player = Launch()->PlayerData();
    // Calls made during the launch are dropped, so each test sees only what its own actions
    // report.
    host.Calls.clear();
  }

  // Returns the amount of the latest getRedPocket call, or -1 when there is none or it does not
  // carry exactly one argument. No amount in the cases is negative, so -1 cannot match one. The
  // argument must hold a double, as std::get throws on any other alternative.
  double LastRedPocketEvent() const {
    auto calls = CallsOf("getRedPocket");
    EXPECT_FALSE(calls.empty());
    if (calls.empty() || calls.back().size() != 1) return -1;
    return std::get<double>(calls.back()[0]);
  }

  PlayerData* player = nullptr;
};

struct MoneyCase {
  EGetMoneyType type;
  int64_t amount;
  bool listed;         // becomes a money record
  int dropRedPockets;  // seven-day progress of today's board red-pocket goal
};

// Runs one payment per source. The zero Sign payment shows that an empty amount is still listed
// and reported, unlike a negative one.
class AddMoneyTest : public PlayerEconomyTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(AddMoneyTest, PaysCountsAndReports) {
  const MoneyCase& money = GetParam();
  player->Money = 1000;
  EXPECT_EQ(player->AddMoney(money.amount, money.type), 1000 + money.amount);
  EXPECT_EQ(player->Money, 1000 + money.amount);
  EXPECT_EQ(player->TaskData.GetTask("money").Count, money.amount);
  EXPECT_DOUBLE_EQ(LastRedPocketEvent(), static_cast<double>(money.amount));

  const auto& records = player->WithDrawData.RedPocketRecordList;
  if (money.listed) {
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FLOAT_EQ(records[0].Rmb, static_cast<float>(money.amount));
    EXPECT_EQ(records[0].RedPocketType, static_cast<int32_t>(money.type));
    EXPECT_EQ(records[0].Time, "2024-03-10 10:00:00");
  } else {
    EXPECT_TRUE(records.empty());
  }
  // Only the Board source moves this goal, and by one per payment rather than by the amount: 80
  // gives a progress of 1. Day 2 must stay at 0 because the progress belongs to the current day.
  EXPECT_EQ(player->SevenGoalDatas.GetTaskProgress(SevenGoalType::DropRedPocket, 1),
            money.dropRedPockets);
  EXPECT_EQ(player->SevenGoalDatas.GetTaskProgress(SevenGoalType::DropRedPocket, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, AddMoneyTest,
                         ::testing::Values(MoneyCase{EGetMoneyType::Sign, 0, true, 0},
                                           MoneyCase{EGetMoneyType::Task, 250, true, 0},
                                           MoneyCase{EGetMoneyType::Board, 80, true, 1},
                                           MoneyCase{EGetMoneyType::Enemy, 30, true, 0},
                                           MoneyCase{EGetMoneyType::Merge, 45, true, 0}));

// Kills and merges come many times a minute: each kind adds to its own running entry until a
// money of another kind is listed after it.
TEST_F(PlayerEconomyTest, KillsAndMergesAddToARunningRecordOfTheirKind) {
  const auto& records = player->WithDrawData.RedPocketRecordList;
  // Reads the list afresh on each call, as type and amount in stored order, so both merging and
  // reordering of entries show up.
  auto listed = [&] {
    std::vector<std::pair<int32_t, float>> list;
    for (const auto& record : records) list.emplace_back(record.RedPocketType, record.Rmb);
    return list;
  };
  constexpr auto Enemy = static_cast<int32_t>(EGetMoneyType::Enemy);
  constexpr auto Merge = static_cast<int32_t>(EGetMoneyType::Merge);
  constexpr auto Board = static_cast<int32_t>(EGetMoneyType::Board);
  int64_t start = player->Money;
  player->AddMoney(3, EGetMoneyType::Enemy);
  player->AddMoney(5, EGetMoneyType::Merge);
  player->AddMoney(4, EGetMoneyType::Enemy);  // past the merge entry, which moves before it
  using List = std::vector<std::pair<int32_t, float>>;
  EXPECT_EQ(listed(), (List{{Merge, 5}, {Enemy, 7}}));
  player->AddMoney(80, EGetMoneyType::Board);
  player->AddMoney(2, EGetMoneyType::Enemy);  // a new entry after the red pocket
  EXPECT_EQ(listed(), (List{{Merge, 5}, {Enemy, 7}, {Board, 80}, {Enemy, 2}}));
  // The balance gets every payment however the entries are grouped: 3 + 5 + 4 + 80 + 2 = 94.
  EXPECT_EQ(player->Money, start + 94);
}

// A negative amount is refused before any side effect: the unchanged balance comes back, and the
// record list, task count, seven-day goal and host calls stay untouched.
TEST_F(PlayerEconomyTest, NegativeMoneyChangesNothing) {
  player->Money = 500;
  EXPECT_EQ(player->AddMoney(-1, EGetMoneyType::Board), 500);
  EXPECT_EQ(player->Money, 500);
  EXPECT_TRUE(player->WithDrawData.RedPocketRecordList.empty());
  EXPECT_EQ(player->TaskData.GetTask("money").Count, 0);
  EXPECT_EQ(player->SevenGoalDatas.GetTaskProgress(SevenGoalType::DropRedPocket, 1), 0);
  EXPECT_TRUE(CallsOf("getRedPocket").empty());
}

// No explicit save is made here. Counting the payment towards a task is what writes the record, so
// the relaunched player has the 700.
TEST_F(PlayerEconomyTest, MoneyReachesStorageThroughTheTaskCount) {
  player->AddMoney(700, EGetMoneyType::Sign);
  EXPECT_EQ(Launch()->PlayerData()->Money, 700);
}

// Balances may go below zero: 100 - 150 gives -50 and 2 - 5 gives -3. Zero or negative amounts are
// ignored in both directions, so UseEnergy(-4) does not add and AddEnergy(-4) does not take.
TEST_F(PlayerEconomyTest, SpendingHasNoFloor) {
  player->Money = 100;
  EXPECT_EQ(player->UseMoney(150), -50);
  player->Energy = 2;
  EXPECT_EQ(player->UseEnergy(5), -3);
  EXPECT_EQ(player->UseEnergy(0), -3);
  EXPECT_EQ(player->UseEnergy(-4), -3);
  EXPECT_EQ(player->AddEnergy(-4), -3);
  EXPECT_EQ(player->AddEnergy(0), -3);
  EXPECT_EQ(player->AddEnergy(10), 7);
}

// Starts each test at level 1 with 5 experience and needs of 10, 20 and 30, so the expected
// remainders can be worked out by hand.
class ExperienceTest : public PlayerEconomyTest {
 protected:
  void SetUp() override {
    PlayerEconomyTest::SetUp();
    ReplaceTable("LevelUp", R"([{"Level":1,"LevelUpExp":10},{"Level":2,"LevelUpExp":20},)"
                            R"({"Level":3,"LevelUpExp":30}])");
    player->PlayerLevel = 1;
    player->Exp = 5;
  }

  std::vector<int64_t> LevelEvents() const {
    std::vector<int64_t> levels;
    for (const auto& args : CallsOf("levelUp")) levels.push_back(std::get<int64_t>(args.at(0)));
    return levels;
  }
};

// 5 + 40 = 45; level 1 takes 10 and level 2 takes 20, leaving 15 at level 3. Each level passed is
// reported to the host separately, in order.
TEST_F(ExperienceTest, SeveralLevelsAtOnce) {
  EXPECT_EQ(player->AddExp(40), 15);
  EXPECT_EQ(player->PlayerLevel, 3);
  EXPECT_EQ(LevelEvents(), (std::vector<int64_t>{2, 3}));
}

// Level 3 has a need of 30 but no row follows it, so 15 + 100 = 115 stays as collected experience
// and no further level is reported.
TEST_F(ExperienceTest, TopLevelKeepsCollecting) {
  player->AddExp(40);
  EXPECT_EQ(player->AddExp(100), 115);
  EXPECT_EQ(player->PlayerLevel, 3);
  EXPECT_EQ(LevelEvents().size(), 2u);
}

TEST_F(ExperienceTest, ExactNeedLevelsUpAndNothingIsNoChange) {
  EXPECT_EQ(player->AddExp(0), 5);
  EXPECT_EQ(player->AddExp(-20), 5);
  EXPECT_EQ(player->AddExp(5), 0);
  EXPECT_EQ(player->PlayerLevel, 2);
}

TEST_F(ExperienceTest, RatioOfTheCurrentLevel) {
  EXPECT_FLOAT_EQ(player->GetExpRatio(), 0.5f);
  player->AddExp(10);  // level 2 with 5 of 20
  EXPECT_FLOAT_EQ(player->GetExpRatio(), 0.25f);
}

TEST_F(ExperienceTest, KindsAreWorthTheirSetting) {
  // Replaces the whole table instead of using SetConfig, so that Merge is left without a setting
  // and the last line can expect the exception.
  ReplaceTable("Config",
               R"([{"key":"LevelUpExp_7","value":"12"},{"key":"LevelUpExp_1","value":"3"}])");
  // Sign reads LevelUpExp_7: 5 + 12 = 17, less the 10 of level 1, leaves 7. PlayAd then adds the 3
  // of LevelUpExp_1 without reaching the 20 of level 2.
  player->AddExp(ELevelUpExpType::Sign);
  EXPECT_EQ(player->PlayerLevel, 2);
  EXPECT_EQ(player->Exp, 7);
  player->AddExp(ELevelUpExpType::PlayAd);
  EXPECT_EQ(player->Exp, 10);
  EXPECT_THROW(player->AddExp(ELevelUpExpType::Merge), KeyNotFoundError);
}

TEST_F(PlayerEconomyTest, AdCoinsAreSavedAtOnce) {
  player->ChangeAdCoin(5);
  player->ChangeAdCoin(-2);
  EXPECT_EQ(Launch()->PlayerData()->AdCoin, 3);
}

TEST_F(PlayerEconomyTest, AWatchedVideoFeedsEveryCounter) {
  ASSERT_EQ(player->WithDrawData.NewPlayerDataList.size(), 2u);
  player->AddAdCount();
  EXPECT_EQ(player->AdCoin, 1);
  EXPECT_EQ(player->TotalADCount, 1);
  EXPECT_EQ(player->TaskData.GetTask("ads").Count, 1);
  EXPECT_EQ(player->Exp, 10);  // LevelUpExp_1 of the game's settings
  // One video moves each new-player entry by a random step within its own row's bounds, so only
  // the range can be checked.
  for (const auto& entry : player->WithDrawData.NewPlayerDataList) {
    const auto* row = entry.Config();
    ASSERT_NE(row, nullptr);
    EXPECT_GE(entry.Progress, row->randomRatioMin);
    EXPECT_LE(entry.Progress, row->randomRatioMax);
  }
  EXPECT_EQ(Launch()->PlayerData()->TotalADCount, 1);  // the task count saved the record
}

// The comparison includes the hero's own level and uses Level, not the PlayerLevel that experience
// raises.
TEST_F(PlayerEconomyTest, HeroesUpToTheHighestLevelAreUnlocked) {
  HeroConfig hero;
  hero.Level = 4;
  player->Level = 3;
  EXPECT_FALSE(player->IsUnLockHero(hero));
  player->Level = 4;
  EXPECT_TRUE(player->IsUnLockHero(hero));
}

TEST_F(PlayerEconomyTest, PiggyBankRedPointWhileAFeedingWouldBeTaken) {
  ReplaceTable("PigLevel",
               R"([{"level":1,"needAdCoin":10,"costAdCoin":2},)"
               R"({"level":2,"needAdCoin":10,"costAdCoin":4},{"level":3,"costAdCoin":6}])");
  struct Case {
    int pigLevel, pigExp, adCoin;
    bool red;
  };
  // The red point needs enough ad coins for the level's cost and a bar that this cost would not
  // fill on level 2: 6 + 4 reaches the 10 needed, so it stays off. Level 3 has no need and level 0
  // has no row; both stay off however many coins there are.
  for (auto [pigLevel, pigExp, adCoin, red] : {
           Case{1, 0, 1, false},
           Case{1, 0, 2, true},
           Case{2, 0, 3, false},
           Case{2, 0, 4, true},
           Case{2, 6, 4, false},  // the top bar would be filled
           Case{2, 10, 1000, false},
           Case{3, 0, 1000, false},
           Case{0, 0, 1000, false},
       }) {
    player->PigLevel = pigLevel;
    player->PigExp = pigExp;
    player->AdCoin = adCoin;
    EXPECT_EQ(player->HasRedPoint_Pig(), red) << pigLevel << "/" << pigExp << " " << adCoin;
  }
}

// A multiple of five is position 5 of its stage, not position 0 of the next, so level 5 is {1, 5}
// and level 6 is {2, 1}. By the same rule level 0 gives {0, 5}.
TEST(GameLevelStage, FiveLevelsPerStage) {
  struct Case {
    int level, stage, position;
  };
  for (auto [level, stage, position] :
       {Case{0, 0, 5}, Case{1, 1, 1}, Case{5, 1, 5}, Case{6, 2, 1}, Case{10, 2, 5}, Case{11, 3, 1}})
    EXPECT_EQ(PlayerData::GetGameLevelStage(level), (std::vector<int32_t>{stage, position}))
        << level;
}

// Only a goal that is reached and not yet claimed lights its day; claiming it puts the point out,
// and other days are unaffected.
TEST_F(PlayerEconomyTest, SevenDayRedPointForReachedGoalsOfThatDay) {
  EXPECT_FALSE(player->ShowSevenDayRedPoint(1));
  SevenGoalItemData* goal = player->SevenGoalDatas.GetByDayType(SevenGoalType::Roulette, 1);
  ASSERT_NE(goal, nullptr);
  goal->Status = SevenGoalItemData::Reached;
  EXPECT_TRUE(player->ShowSevenDayRedPoint(1));
  EXPECT_FALSE(player->ShowSevenDayRedPoint(2));
  goal->Status = SevenGoalItemData::Claimed;
  EXPECT_FALSE(player->ShowSevenDayRedPoint(1));
}

TEST_F(PlayerEconomyTest, LevelUpRewardRedPoint) {
  ReplaceTable("LevelUp",
               R"([{"Level":1,"LevelUpRewardType":0},{"Level":2,"LevelUpRewardType":1},)"
               R"({"Level":3,"LevelUpRewardType":0},{"Level":4,"LevelUpRewardType":2}])");
  // Rows of type 0 give no reward, so only levels 2 and 4 count. The point is on while such a
  // level, up to the one asked about, is absent from RewardRecords; a level beyond the table is
  // accepted.
  LevelUpRewardData& rewards = player->LevelUpRewardData;
  EXPECT_FALSE(rewards.HasRedPoint(1));
  EXPECT_TRUE(rewards.HasRedPoint(2));
  rewards.RewardRecords = {2};
  EXPECT_FALSE(rewards.HasRedPoint(3));
  EXPECT_TRUE(rewards.HasRedPoint(4));
  rewards.RewardRecords = {2, 4};
  EXPECT_FALSE(rewards.HasRedPoint(100));
}

}  // namespace
