/*
 * Covers cash withdrawal: the ladder of rows taken in id order, the conditions a row sets, the
 * player's money records and sign time, the separate ladder for new players and the random steps
 * that fill its entries. Most tests launch a player and then call the tables or the player's
 * WithDrawData directly, replacing a table where exact rows matter. Conditions pass through two
 * stages: TaskDic() turns a row's two strings into ordered pairs, and WithDrawTaskRecord() walks
 * such pairs against the player to find the first one not met. The last two tests need no player
 * and work on hand-made rows.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_tbl.h"
#include "game/rules/tables/withdraw_video_tbl.h"

using namespace zorvik;

namespace {

using Conditions = WithDrawConfig::Conditions;

class WithDrawTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    player = Launch()->PlayerData();
  }

  static const WithDrawTbl& Ladder() { return *TableManager::GetTable<WithDrawTbl>(); }
  // Only the id and the two condition strings are filled in; these are enough for the tests that
  // parse or evaluate conditions.
  static WithDrawConfig Row(const std::string& limitType, const std::string& limitCount) {
    WithDrawConfig row;
    row.id = 1;
    row.limitType = limitType;
    row.limitCount = limitCount;
    return row;
  }

  PlayerData* player = nullptr;
};

TEST_F(WithDrawTest, LadderRowsAreTakenInIdOrder) {
  struct Case {
    std::vector<int32_t> taken;
    int next;  // 0: none
  };
  // The next row follows the ids already taken and does not fill gaps: {7} leads to 8 although 1
  // to 6 were not taken. Ids at or past the last row, 10 and 12 here, leave nothing to offer.
  for (const auto& [taken, next] : {Case{{}, 1}, Case{{1}, 2}, Case{{1, 2}, 3}, Case{{7}, 8},
                                    Case{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
                                    Case{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0}, Case{{12}, 0}}) {
    const WithDrawConfig* row = Ladder().FirstValidItem(taken);
    if (next == 0) {
      EXPECT_EQ(row, nullptr) << taken.size();
    } else {
      ASSERT_NE(row, nullptr) << taken.size();
      EXPECT_EQ(row->id, next);
    }
  }
}

TEST_F(WithDrawTest, RowsById) {
  ASSERT_NE(Ladder().GetDrawItemById(3), nullptr);
  EXPECT_FLOAT_EQ(Ladder().GetDrawItemById(3)->amount, 1.0f);
  EXPECT_EQ(Ladder().GetDrawItemById(11), nullptr);
  ReplaceTable("WithDraw", "[]");
  EXPECT_EQ(Ladder().FirstValidItem({}), nullptr);
}

TEST_F(WithDrawTest, ConditionMapKeepsTheRowsOrder) {
  struct Case {
    const char* type;
    const char* count;
    Conditions conditions;
  };
  // Types and counts are paired by position and keep the row's order. A repeated type keeps its
  // first place but takes the later count, so "1,2,1" with "3,4,5" gives {1, 5} and {2, 4}. Both
  // "0" and empty strings mean no condition.
  for (const auto& [type, count, conditions] :
       {Case{"0", "0", {}}, Case{"", "", {}}, Case{"1,3", "3,20", {{1, 3}, {3, 20}}},
        Case{"3,1", "20,3", {{3, 20}, {1, 3}}}, Case{"1,2,1", "3,4,5", {{1, 5}, {2, 4}}},
        Case{"2", "15,99", {{2, 15}}}, Case{"1, 3", " 3 ,\t20", {{1, 3}, {3, 20}}}})
    EXPECT_EQ(Row(type, count).TaskDic(), conditions) << type << " / " << count;
}

TEST_F(WithDrawTest, MalformedConditionsAreLoggedAndSkipped) {
  engine::LogCapture log;
  // A bad pair costs only itself: "x" is no number and is skipped, while the pair before it stays.
  // In the next row the second type has no count and is skipped the same way.
  EXPECT_EQ(Row("1,x", "3,4").TaskDic(), (Conditions{{1, 3}}));
  EXPECT_EQ(Row("1,2", "3").TaskDic(), (Conditions{{1, 3}}));
  EXPECT_EQ(log.Count("is not a pair of numbers"), 2);
}

TEST_F(WithDrawTest, FirstUnmetCondition) {
  SetConfig({{"MaxLv", "73"}});
  WithDrawConfig row = Row("1,2,3,9", "3,80,20,1");
  player->WithDrawData.WithDrawSignCount = 2;
  player->Level = 100;
  player->TotalADCount = 0;
  // The result is the type of the first unmet condition with the player's current value: 2
  // sign-ins of the 3 needed give (1, 2), and the later conditions are not reported yet.
  EXPECT_EQ(player->WithDrawData.WithDrawTaskRecord(row, *player), std::make_pair(1, 2));
  player->WithDrawData.WithDrawSignCount = 3;
  // The level counts only up to MaxLv, so a threshold above it is never met.
  EXPECT_EQ(player->WithDrawData.WithDrawTaskRecord(row, *player), std::make_pair(2, 73));

  WithDrawConfig reachable = Row("1,2,3,9", "3,70,20,1");
  // Level 100 counts as 73, which meets the lowered threshold of 70, so the check moves on to the
  // videos, 0 of 20.
  EXPECT_EQ(player->WithDrawData.WithDrawTaskRecord(reachable, *player), std::make_pair(3, 0));
  player->TotalADCount = 20;
  // The pair of -1 means that nothing is left to meet. The condition of type 9 does not hold the
  // row back.
  EXPECT_EQ(player->WithDrawData.WithDrawTaskRecord(reachable, *player), std::make_pair(-1, -1));
  EXPECT_EQ(player->WithDrawData.WithDrawTaskRecord(Row("0", "0"), *player),
            std::make_pair(-1, -1));
}

TEST_F(WithDrawTest, MoneyRecordsAreStampedAndTrimmedToTheNewestFifty) {
  WithDrawData& data = player->WithDrawData;
  data.AddRedPocketRecord(1.5f, 10);
  ASSERT_EQ(data.RedPocketRecordList.size(), 1u);
  // This fixture sets no time of its own, so the stamp shows the clock as the base fixture left
  // it.
  EXPECT_EQ(data.RedPocketRecordList[0].Time, "2024-03-10 10:00:00");
  EXPECT_FLOAT_EQ(data.RedPocketRecordList[0].Rmb, 1.5f);
  EXPECT_EQ(data.RedPocketRecordList[0].RedPocketType, 10);

  data.RedPocketRecordList.clear();
  // The amounts 0 to 59 double as positions: after the trim the ten oldest are gone, and index 0
  // holds 10.
  for (int i = 0; i < 60; ++i) data.AddRedPocketRecord(float(i), 4);
  data.CheckDate();
  ASSERT_EQ(data.RedPocketRecordList.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(data.RedPocketRecordList[i].Rmb, float(i + 10));
}

TEST_F(WithDrawTest, SignTimeAccessors) {
  WithDrawData& data = player->WithDrawData;
  EXPECT_EQ(data.WithDrawLastSignTime, "0001-01-01 00:00:00");
  // The text of a new record reads back as the default DateTime, so "has not signed yet" is a
  // valid time and not a parse failure.
  EXPECT_EQ(data.getWithDrawLastSignTime(), engine::DateTime{});
  auto moment = engine::DateTime::FromParts(2024, 3, 11, 7, 8, 9);
  data.setWithDrawLastSignTime(moment);
  EXPECT_EQ(data.WithDrawLastSignTime, "2024-03-11 07:08:09");
  EXPECT_EQ(data.getWithDrawLastSignTime(), moment);
  data.WithDrawLastSignTime = "2024-03-11";
  // A date without a time of day does not parse; the getter reports that with an empty optional,
  // which callers have to check.
  EXPECT_EQ(data.getWithDrawLastSignTime(), std::nullopt);
}

class NewPlayerLadderTest : public WithDrawTest {
 protected:
  void SetUp() override {
    WithDrawTest::SetUp();
    ReplaceTable("WithDrawNewPlayer", R"([{"id":1,"randomRatioMin":0.2,"randomRatioMax":0.2},)"
                                      R"({"id":2,"randomRatioMin":0.1,"randomRatioMax":0.3},)"
                                      R"({"id":3,"randomRatioMin":0.5,"randomRatioMax":0.5}])");
    // The launch in the base SetUp filled the list from the table loaded then, so Init() has to
    // run after the replacement to offer these three rows.
    player->WithDrawData.Init();
  }
  std::vector<int32_t> OfferedIds() const {
    std::vector<int32_t> ids;
    for (const auto& entry : player->WithDrawData.NewPlayerDataList) ids.push_back(entry.id);
    return ids;
  }
};

TEST_F(NewPlayerLadderTest, TopUpOffersANewRowOnlyAfterOneIsTaken) {
  WithDrawData& data = player->WithDrawData;
  // Two entries are open at the start, and refreshing without a taken one adds nothing.
  EXPECT_EQ(OfferedIds(), (std::vector<int32_t>{1, 2}));
  data.RefreshNewPlayerDataList();
  EXPECT_EQ(OfferedIds(), (std::vector<int32_t>{1, 2}));

  data.NewPlayerDataList[0].Rewarded = true;
  ASSERT_EQ(data.ValidNewPlayerList().size(), 1u);
  EXPECT_EQ(data.ValidNewPlayerList()[0]->id, 2);
  data.RefreshNewPlayerDataList();
  // With row 1 taken, row 3 joins and two entries are open again. Taken entries stay in the list,
  // which keeps their rows from being offered a second time.
  EXPECT_EQ(OfferedIds(), (std::vector<int32_t>{1, 2, 3}));

  data.NewPlayerDataList[1].Rewarded = true;
  data.NewPlayerDataList[2].Rewarded = true;
  data.RefreshNewPlayerDataList();  // every row has been offered once
  EXPECT_EQ(OfferedIds(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(data.ValidNewPlayerList().empty());
}

TEST_F(NewPlayerLadderTest, EveryVideoFillsEveryEntryUpToFull) {
  WithDrawData& data = player->WithDrawData;
  // Row 1 has equal bounds, so its step is exactly 0.2, and 0.95 + 0.2 must be cut to 1.
  data.NewPlayerDataList[0].Progress = 0.95f;
  data.NewPlayerDataList[0].Rewarded = true;  // taken entries keep filling
  data.AddProgress();
  EXPECT_FLOAT_EQ(data.NewPlayerDataList[0].Progress, 1.0f);
  // The second entry starts empty, so after one video its progress is a single step within row 2's
  // bounds.
  EXPECT_GE(data.NewPlayerDataList[1].Progress, 0.1f);
  EXPECT_LE(data.NewPlayerDataList[1].Progress, 0.3f);
}

TEST_F(NewPlayerLadderTest, EntriesFindTheirRow) {
  WithDrawNewPlayerData entry{3, 0, false};
  ASSERT_NE(entry.Config(), nullptr);
  // Equal bounds of 0.5 make the random result exact.
  EXPECT_FLOAT_EQ(entry.Config()->RandomResult(), 0.5f);
  engine::LogCapture log;
  WithDrawNewPlayerData unknown{9, 0.4f, false};
  EXPECT_EQ(unknown.Config(), nullptr);
  EXPECT_TRUE(log.Contains("WithDrawNewPlayerConfig"));
  player->WithDrawData.NewPlayerDataList.push_back(unknown);
  player->WithDrawData.AddProgress();  // an entry without a row stays where it is
  EXPECT_FLOAT_EQ(player->WithDrawData.NewPlayerDataList.back().Progress, 0.4f);
}

TEST(RandomSteps, StayWithinTheRowsBounds) {
  WithDrawNewPlayerConfig newPlayer;
  newPlayer.randomRatioMin = 0.15f;
  newPlayer.randomRatioMax = 0.25f;
  WithDrawVideoConfig video;
  video.randomRatioMin = 0.01f;
  video.randomRatioMax = 0.02f;
  // Both start outside the range on the far side, so the first step replaces them.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    float step = newPlayer.RandomResult();
    lowest = std::min(lowest, step);
    highest = std::max(highest, step);
    float videoStep = video.RandomResult();
    ASSERT_GE(videoStep, 0.01f);
    ASSERT_LE(videoStep, 0.02f);
  }
  EXPECT_GE(lowest, 0.15f);
  EXPECT_LE(highest, 0.25f);
  // A tenth of the range lies below 0.16 and another above 0.24; with 2000 evenly spread steps,
  // missing either is practically impossible.
  EXPECT_LT(lowest, 0.16f);  // the steps spread over the whole range
  EXPECT_GT(highest, 0.24f);
}

TEST(DailyBenefitProgress, CappedOnlyWithoutCashOutsLeft) {
  struct Case {
    int leaveCount;
    bool finished;
    float progress, ratio, expected;
  };
  // With no cash-outs left, 0.9 + 0.5 stops at 0.99, just short of full, and 0.2 + 0.3 is simply
  // 0.5. With two left the sum runs on to 1.4, and a finished entry ignores the step and stays at
  // 0.3.
  for (auto [leaveCount, finished, progress, ratio, expected] :
       {Case{0, false, 0.9f, 0.5f, 0.99f}, Case{0, false, 0.2f, 0.3f, 0.5f},
        Case{2, false, 0.9f, 0.5f, 1.4f}, Case{1, true, 0.3f, 0.5f, 0.3f}}) {
    WithDrawVideoData data{1, progress, finished, leaveCount};
    data.AddProgress(ratio);
    EXPECT_FLOAT_EQ(data.Progress, expected) << leaveCount << " " << finished;
  }
}

}  // namespace
