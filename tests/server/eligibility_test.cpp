#include <gtest/gtest.h>

#include "engine/json.h"
#include "server/server_test_support.h"
#include "server/withdrawal_catalogue.h"
#include "server/withdrawal_eligibility.h"

namespace zorvik::server {
namespace {

using testing::Answer;
using testing::GameClient;
using testing::SampleAdInfo;
using testing::ServerFixture;

constexpr int64_t kNever = kNeverEligible;

TEST(WithdrawalEligibility, ABarFillsAfterItsLargestStepsOnly) {
  struct Case {
    float Min;
    float Max;
    int64_t Videos;
  };
  for (const Case& c : {Case{0.2f, 0.5f, 2}, Case{0.5f, 0.5f, 2}, Case{0.3f, 0.34f, 3},
                        Case{1.0f, 1.0f, 1}, Case{0.5f, 3.0f, 1},
                        // a float step just under 1/100 still fills in 100 on the device
                        Case{0.01f, 0.01f, 100},
                        // 101 steps reach 0.9999: within the allowance, one video low
                        Case{0.009f, 0.0099f, 101}, Case{0.3f, 0.33f, 4},
                        // bounds the wrong way round: the step still lies between them
                        Case{0.5f, 0.25f, 2},
                        // no step moves the bar
                        Case{0, 0, kNever}, Case{-0.5f, -0.1f, kNever}})
    EXPECT_EQ(VideosToFill(c.Min, c.Max), c.Videos) << c.Min << " " << c.Max;
}

TEST(WithdrawalEligibility, TheNewPlayerLadderOffersTwoRowsAndTheNextOneAfterEachTaken) {
  struct Case {
    std::vector<int64_t> ToFill;
    std::vector<int64_t> Floors;
  };
  for (const Case& c : {
           Case{{}, {}},
           Case{{5}, {5}},
           // both first rows fill together; each later row starts when one before it is taken
           Case{{2, 3, 1, 4}, {2, 3, 3, 7}},
           Case{{3, 3, 3, 3}, {3, 3, 6, 6}},
           // a row that never fills keeps its place on offer: one place is left for the others
           Case{{kNever, 2, 2, 1}, {kNever, 2, 4, 5}},
           // with both places held by rows that never fill, no later row is offered
           Case{{kNever, kNever, 1}, {kNever, kNever, kNever}},
       }) {
    EXPECT_EQ(NewPlayerFloors(c.ToFill), c.Floors) << ::testing::PrintToString(c.ToFill);
  }
  EXPECT_EQ(DailyBenefitFloor(3, 1), 3);
  EXPECT_EQ(DailyBenefitFloor(3, 4), 12);
  EXPECT_EQ(DailyBenefitFloor(kNever, 1), kNever);
  EXPECT_EQ(DailyBenefitFloor(kNever / 2, 3), kNever);
}

// Row 1 fills in 2 videos, row 2 in 4, row 3 (offered once one of them is taken) in 1; the
// daily-benefit row 5 fills in 2 and pays twice (501, 502), row 6 can never be filled.
TableJson LadderTables() {
  TableJson tables;
  tables.TableList.push_back(
      {"WithDrawNewPlayer", R"([{"id":1,"amount":0.3,"randomRatioMin":0.1,"randomRatioMax":0.5},
                                {"id":2,"amount":0.5,"randomRatioMin":0.1,"randomRatioMax":0.25},
                                {"id":3,"amount":1,"randomRatioMin":1,"randomRatioMax":1}])"});
  tables.TableList.push_back(
      {"WithDrawVideo",
       R"([{"id":5,"amount":0.8,"number":2,"randomRatioMin":0.5,"randomRatioMax":0.5},
                            {"id":6,"amount":9,"number":1,"randomRatioMin":0,"randomRatioMax":0}])"});
  return tables;
}

TEST(WithdrawalEligibility, TheCatalogueGivesEachClaimItsFloor) {
  WithdrawalCatalogue catalogue(LadderTables());
  struct Case {
    std::string Id;
    int64_t Videos;
    int64_t Fen;
  };
  for (const Case& c : {Case{"1", 2, 30}, Case{"2", 4, 50}, Case{"3", 3, 100}, Case{"501", 2, 80},
                        Case{"502", 4, 80}, Case{"601", kNever, 900}}) {
    auto claim = catalogue.Find(c.Id);
    ASSERT_TRUE(claim) << c.Id;
    EXPECT_EQ(claim->VideosNeeded, c.Videos) << c.Id;
    EXPECT_EQ(claim->Row.AmountFen, c.Fen) << c.Id;
  }
}

class EligibilityFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        Server.Store().PublishTables(1, kUpdateTypeConfig, 0, engine::ToJson(LadderTables()), 0));
    ASSERT_TRUE(Client.Connect("player-1").Succeeded());
    ASSERT_TRUE(
        Client.Send("bindwechat", engine::ToJson(BindWeChatReq{"user-1", "open-1"})).Succeeded());
  }
  void Watch(int adType, int videos) {
    for (int i = 0; i < videos; ++i) {
      Server.NowMs += 30'000;
      ASSERT_TRUE(Client.Send("addadcount", engine::ToJson(AddAdCountReq{adType, SampleAdInfo()}))
                      .Succeeded());
    }
  }
  bool Claim(const std::string& id) {
    auto answer =
        Client.Result<WithdrawResp>(Client.Send("withdraw", engine::ToJson(WithdrawReq{id})));
    EXPECT_TRUE(answer) << id;
    return answer && answer->success;
  }

  ServerFixture Server;
  GameClient Client = Server.Client();
};

// A raw-protocol client that claims rows before the server has counted the videos that fill
// them is refused on both ladders, and every refusal is kept for the operator.
TEST_F(EligibilityFixture, ClaimsAheadOfTheCountedVideosAreRefusedAndListed) {
  struct Step {
    int AdType;  // the videos watched before the claim, 0 for none
    int Videos;
    std::string Id;
    bool Paid;
  };
  for (const Step& step : {Step{0, 0, "1", false}, Step{0, 0, "501", false}, Step{1, 1, "1", false},
                           Step{1, 1, "1", true},
                           Step{0, 0, "3", false},  // offered after a take, filled 1 video later
                           Step{0, 0, "2", false}, Step{1, 1, "3", true}, Step{0, 0, "2", false},
                           Step{1, 1, "2", true}, Step{2, 2, "502", false}, Step{0, 0, "501", true},
                           Step{2, 2, "502", true}, Step{2, 50, "601", false}}) {
    if (step.Videos) Watch(step.AdType, step.Videos);
    EXPECT_EQ(Claim(step.Id), step.Paid) << step.Id;
  }
  auto ledger = Server.Store().ListWithdrawals(std::nullopt);
  ASSERT_EQ(ledger.size(), 5u);

  auto refused = Server.Store().ListRefusedClaims();
  ASSERT_EQ(refused.size(), 8u);
  EXPECT_EQ(refused[0].WithdrawId, "1");
  EXPECT_EQ(refused[0].PlayerGuid, "player-1");
  EXPECT_EQ(refused[0].AdCount, 0);
  EXPECT_EQ(refused[0].Reason,
            "too few counted videos: the server counted 0, a fair client needs at least 2");
  ASSERT_TRUE(refused[0].Row);
  EXPECT_EQ(refused[0].Row->AmountFen, 30);
  EXPECT_EQ(refused[1].Reason,
            "too few daily-benefit videos: the server counted 0, a fair client needs at least 2");
  EXPECT_EQ(refused[3].WithdrawId, "3");
  EXPECT_EQ(refused[4].WithdrawId, "2");
  EXPECT_EQ(refused[4].AdCount, 2);
  EXPECT_EQ(refused[7].WithdrawId, "601");
  EXPECT_EQ(refused[7].BenefitCount, 54);
  EXPECT_NE(refused[7].Reason.find("no fair client can fill"), std::string::npos);
}

TEST_F(EligibilityFixture, EveryOtherRefusalIsListedWithItsReason) {
  Watch(1, 2);
  EXPECT_TRUE(Claim("1"));
  EXPECT_FALSE(Claim("1"));
  EXPECT_FALSE(Claim("7"));
  GameClient unbound = Server.Client();
  ASSERT_TRUE(unbound.Connect("player-2").Succeeded());
  testing::CountVideos(Server.Store(), "player-2", 2, 0);
  auto answer =
      unbound.Result<WithdrawResp>(unbound.Send("withdraw", engine::ToJson(WithdrawReq{"1"})));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->success);

  auto refused = Server.Store().ListRefusedClaims();
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[0].Reason, "already requested");
  EXPECT_EQ(refused[1].Reason, "no table row has this id");
  EXPECT_FALSE(refused[1].Row);
  EXPECT_EQ(refused[2].Reason, "player not bound");
  EXPECT_EQ(refused[2].PlayerGuid, "player-2");
}

}  // namespace
}  // namespace zorvik::server
