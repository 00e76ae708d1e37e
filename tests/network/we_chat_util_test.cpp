/*
 * Exercises WeChatUtil against a fake game server and a scripted host: binding a WeChat identity
 * to the player record, and withdrawing money. Binding has two stages, a host login that yields
 * the identity and a server request that confirms it, and the tests enter at either one. A typical
 * test prepares the server's answer by request id, triggers the call, lets the exchange settle,
 * then compares the live record, the stored record and the captured log. Toasts are seen as log
 * lines, so a LogCapture has to exist before the call that raises one.
 */
#include "game/services/host/we_chat_util.h"

#include <gtest/gtest.h>

#include "fake_game_server.h"

namespace zorvik::testing {
namespace {

class WeChatUtilTest : public ConnectedTest {
 protected:
  void SetUp() override {
    // Managers is filled in by the base set-up, so the component can be added only after it.
    ConnectedTest::SetUp();
    WeChat = Managers->AddComponent<WeChatUtil>();
    // CheckWeChat returns true at once for a bound record, so the tests start from an unbound one.
    Player().BindWeChat = false;
  }

  PlayerData& Player() { return *Data->PlayerData(); }
  // The player record as it is stored now.
  PlayerData Stored() {
    // Reads the store and not the live record, so a change that was never saved shows up. Text
    // that cannot be decrypted or parsed yields a default PlayerData.
    auto json = Data->decrypt(Store->GetString(DataManager::PlayerKey));
    return engine::FromJson<PlayerData>(json.value_or("")).value_or(PlayerData{});
  }

  WeChatUtil* WeChat = nullptr;
};

TEST_F(WeChatUtilTest, ABoundRecordNeedsNoBinding) {
  Player().BindWeChat = true;
  EXPECT_TRUE(WeChat->CheckWeChat());
  RunFrames(5);
  EXPECT_TRUE(Fake.Calls().empty());
  EXPECT_EQ(Host.CountOf("wLogin"), 0);
}

TEST_F(WeChatUtilTest, AStoredIdentityIsBoundWithoutALogin) {
  Player().OpenId = "open-7";
  Player().UserId = "user-7";
  Fake.Answer("bindwechat", "success", R"({"success":true})");
  engine::LogCapture log;
  // False although the identity is known: the call only starts the binding, which ends when the
  // server's answer arrives. The same call at the end of the test returns true.
  EXPECT_FALSE(WeChat->CheckWeChat());
  ASSERT_TRUE(WaitForCalls(1));
  Settle();
  EXPECT_EQ(Host.CountOf("wLogin"), 0);
  EXPECT_EQ(Fake.Calls()[0].Id, "bindwechat");
  EXPECT_EQ(Fake.Calls()[0].Body, R"({"userId":"user-7","openId":"open-7"})");
  EXPECT_TRUE(Player().BindWeChat);
  EXPECT_TRUE(Stored().BindWeChat);
  EXPECT_TRUE(log.Contains(Toast("BindedWeChat_Success")));
  EXPECT_TRUE(WeChat->CheckWeChat());
}

TEST_F(WeChatUtilTest, TheLoginAnswerIsStoredBeforeTheBindingIsSent) {
  Fake.Answer("bindwechat", "success", R"({"success":true})");
  WeChat->BindWeChat();
  ASSERT_EQ(Host.CountOf("wLogin"), 1);
  // The answer is openId:userId, so "abc:42" gives OpenId "abc" and UserId "42".
  Host.Deliver("WLoginCallBack", "abc:42");
  RunFrames(1);
  EXPECT_EQ(Player().OpenId, "abc");
  EXPECT_EQ(Player().UserId, "42");
  EXPECT_EQ(Stored().OpenId, "abc");
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(Fake.Calls()[0].Body, R"({"userId":"42","openId":"abc"})");
  Settle();
  EXPECT_TRUE(Player().BindWeChat);
}

TEST_F(WeChatUtilTest, AMalformedLoginAnswerIsAFailedLoginAndStoresNothing) {
  // Only two non-empty parts around exactly one colon make an identity. A missing colon, an empty
  // half and a second colon all fail alike.
  for (const char* answer : {"", "abc", "abc:", ":42", "a:b:c", ":"}) {
    SCOPED_TRACE(answer);
    engine::LogCapture log;
    WeChat->WLoginCallback(answer);
    EXPECT_TRUE(log.Contains(Toast("BindedWeChat_Fail")));
    EXPECT_EQ(Player().OpenId, "");
    EXPECT_EQ(Player().UserId, "");
  }
  RunFrames(5);
  EXPECT_TRUE(Fake.Calls().empty());
}

TEST_F(WeChatUtilTest, ARefusedOrFailedBindingLeavesTheRecordUnbound) {
  Player().OpenId = "o";
  Player().UserId = "u";
  struct Case {
    const char* status;
    const char* msg;
    int http;
  };
  // A refusal, a body of the wrong JSON type, a fail status and an HTTP error all have to end in
  // the same toast.
  for (Case c : {Case{"success", R"({"success":false})", 200}, Case{"success", "[]", 200},
                 Case{"fail", R"({"errorCode":1005})", 200}, Case{"success", "{}", 500}}) {
    SCOPED_TRACE(c.msg);
    Fake.Answer("bindwechat", c.status, c.msg, c.http);
    engine::LogCapture log;
    WeChat->RealBindWeChat();
    Settle();
    EXPECT_TRUE(log.Contains(Toast("BindedWeChat_Fail")));
    EXPECT_FALSE(Player().BindWeChat);
    EXPECT_EQ(Player().OpenId, "o") << "the identity stays for the next try";
  }
}

TEST_F(WeChatUtilTest, AWithdrawalAnswerSetsTheAdCountersWhateverItSays) {
  struct Case {
    const char* msg;
    bool paid;
  };
  // The counters are set to the server's values, not added to: after the refused case AdCoin is 7,
  // and after the paid one it is 5, not 12.
  for (Case c : {Case{R"({"success":false,"adCoin":7,"adCount":8})", false},
                 Case{R"({"success":true,"adCoin":5,"adCount":9})", true}}) {
    SCOPED_TRACE(c.msg);
    Fake.Answer("withdraw", "success", c.msg);
    auto response = engine::FromJson<WeChatUtil::WithdrawResp>(c.msg).value();
    int successes = 0, failures = 0;
    engine::LogCapture log;
    WeChat->WithDraw(
        201, 3, [&] { ++successes; }, [&] { ++failures; });
    Settle();
    EXPECT_EQ(successes, c.paid ? 1 : 0);
    EXPECT_EQ(failures, c.paid ? 0 : 1);
    // A payment is confirmed as a message of its own; a failure is a toast.
    EXPECT_TRUE(
        log.Contains(c.paid ? "confirmation:" + LocalizationManager::GetStringOf("withdraw_success")
                            : Toast("withdraw_fail")));
    EXPECT_EQ(Player().AdCoin, response.adCoin);
    EXPECT_EQ(Player().TotalADCount, response.adCount);
    EXPECT_EQ(Stored().AdCoin, response.adCoin);
  }
  // The id travels as a string, and the second argument of WithDraw is not part of the request.
  EXPECT_EQ(Fake.Calls().at(0).Body, R"({"withdrawId":"201"})");
}

TEST_F(WeChatUtilTest, AFailedWithdrawalCallsTheFailActionAndChangesNoCounters) {
  Player().AdCoin = 4;
  struct Case {
    const char* status;
    const char* msg;
    int http;
  };
  // The second case offers adCoin 9 under HTTP 500; AdCoin staying at 4 shows that the body of a
  // failed exchange is not applied.
  for (Case c : {Case{"fail", R"({"errorCode":1004,"errorMsg":"too often","action":1})", 200},
                 Case{"success", R"({"success":true,"adCoin":9})", 500},
                 Case{"success", "not a record", 200}}) {
    SCOPED_TRACE(c.msg);
    Fake.Answer("withdraw", c.status, c.msg, c.http);
    int failures = 0;
    engine::LogCapture log;
    WeChat->WithDraw(7, 1, nullptr, [&] { ++failures; });
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains(Toast("withdraw_fail")));
    EXPECT_EQ(Player().AdCoin, 4);
  }
  // Both actions are optional, so a withdrawal without them must settle without calling an empty
  // function.
  WeChat->WithDraw(8, 1, nullptr, nullptr);
  Settle();
}

TEST_F(WeChatUtilTest, InAuditModeNothingIsSentAndNoHandlerRuns) {
  Sdk->SetInAudit(true);
  // With the identity present, it is audit mode and not a missing identity that keeps the binding
  // request back.
  Player().OpenId = "o";
  Player().UserId = "u";
  int actions = 0;
  engine::LogCapture log;
  WeChat->CheckWeChat();
  WeChat->WithDraw(
      1, 1, [&] { ++actions; }, [&] { ++actions; });
  RunFrames(20);
  EXPECT_TRUE(Fake.Calls().empty());
  // Audit mode is not reported as a failure either: the caller hears nothing from either action.
  EXPECT_EQ(actions, 0);
  EXPECT_FALSE(log.Contains("toast:"));
}

}  // namespace
}  // namespace zorvik::testing
