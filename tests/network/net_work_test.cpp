#include "game/services/network/net_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "loopback_server.h"
#include "network_fixture.h"

namespace zorvik::testing {
namespace {

// Handed out by ConnectReply and used to seal the default Answer. A request made before a
// successful connect still has the fixed key and cannot read that answer.
constexpr const char* SessionKey = "0123456789abcdef";

// What the fake game server saw of one call.
struct Seen {
  std::string Path;
  // Empty when the request has no such header, as on "connect".
  std::string Token;
  // Carries the call's id when the body is empty and the path is just "/".
  std::string UrlHeader;
  std::string ContentType;
  // Still cipher text, as received; the tests decrypt it with the key they expect.
  std::string Body;
};

// A stand-in for the game server: answers "connect" under the fixed key with a session, and
// every other id as `answer` says.
class FakeGameServerTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      Seen seen{request.path, request.get_header_value("token"), request.get_header_value("url"),
                request.get_header_value("Content-Type"), request.body};
      // "/withdraw" gives "withdraw"; a bare "/" means that the id is in the header.
      std::string id = request.path == "/" ? seen.UrlHeader : request.path.substr(1);
      {
        // The lock ends with this block because ConnectAnswer takes the same mutex, which is not
        // recursive.
        std::lock_guard lock(Mutex);
        Calls.push_back(seen);
      }
      if (id == "connect") {
        response.set_content(ConnectAnswer(), "text/plain");
        return;
      }
      // The call has been recorded by now, and Mutex is free, so other requests are answered while
      // this one waits. Answer is read after the release, so it is the value at that moment that
      // is sent. Once released, the server holds no later "slow" call.
      if (id == "slow") {
        std::unique_lock lock(Server.HoldMutex());
        Server.Hold(lock);
      }
      std::lock_guard lock(Mutex);
      response.status = AnswerStatus;
      response.set_content(Answer, "text/plain");
    };
    Server.Http.Post(R"(/.*)", handle);
    Server.Start();
    // The port is known only after Start().
    Net->Url = Server.Url("/");
  }

  std::string ConnectAnswer() {
    std::lock_guard lock(Mutex);
    return ConnectReply;
  }

  // Returns a copy, so a test can look through it while server threads add more. After ConnectNow,
  // index 0 is the connect and index 1 the first call that follows.
  std::vector<Seen> CallsSoFar() {
    std::lock_guard lock(Mutex);
    return Calls;
  }

  // Connects and waits for the answer; true when the connect succeeded.
  bool ConnectNow() {
    // Stays empty until the callback runs, which tells "no answer yet" from "failed". If the wait
    // runs out, the expectation fails and the result counts as false.
    std::optional<bool> result;
    Net->Connect("player-1", [&](bool ok) { result = ok; });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    return result.value_or(false);
  }

  std::mutex Mutex;
  std::vector<Seen> Calls;
  std::string ConnectReply =
      Envelope("success", engine::ToJson(NetWork::ConnectResp{"tok-1", SessionKey, 5, 9, false}),
               NetWork::KEY);
  // Used with Answer for calls other than "connect", which keeps the default status.
  int AnswerStatus = 200;
  std::string Answer = Envelope("success", R"({"success":true})", SessionKey);
  // Declared after what its handler threads read, so it stops before those are destroyed.
  LoopbackServer Server;
};

TEST_F(FakeGameServerTest, ConnectUsesTheFixedKeyThenTheServersTokenAndKey) {
  Data->Init();
  ASSERT_TRUE(ConnectNow());
  EXPECT_TRUE(Net->Connected());
  EXPECT_FALSE(Net->isConnecting);
  const PlayerData& player = *Data->PlayerData();
  // The last member of the connect answer is false, yet BindWeChat comes out true.
  EXPECT_TRUE(player.BindWeChat);
  EXPECT_EQ(player.AdCoin, 5);
  EXPECT_EQ(player.TotalADCount, 9);

  auto connect = CallsSoFar().at(0);
  EXPECT_EQ(connect.Path, "/connect");
  EXPECT_EQ(connect.Token, "");
  EXPECT_EQ(connect.ContentType, "application/json;charset=utf-8");
  auto body = Cryption(NetWork::KEY).TryDecrypt(connect.Body);
  ASSERT_TRUE(body);
  // Compared as text, so the order of the members counts too. The game id is the scripted host's
  // answer to "getGameId".
  EXPECT_EQ(*body, R"({"playerId":"player-1","gameId":"zorvik"})");

  std::string msg;
  Net->Send(
      "bindwechat", R"({"userId":"u","openId":"o"})", [&](const std::string& text) { msg = text; },
      nullptr);
  ASSERT_TRUE(RunUntil([&] { return !msg.empty(); }));
  EXPECT_EQ(msg, R"({"success":true})");
  // From here on the token is sent and the body is sealed with the session key in place of the
  // fixed one.
  auto bind = CallsSoFar().at(1);
  EXPECT_EQ(bind.Path, "/bindwechat");
  EXPECT_EQ(bind.Token, "tok-1");
  EXPECT_EQ(Cryption(SessionKey).TryDecrypt(bind.Body).value_or(""),
            R"({"userId":"u","openId":"o"})");
}

TEST_F(FakeGameServerTest, AnEmptyBodyGoesToTheBaseAddressWithTheIdInAHeader) {
  ASSERT_TRUE(ConnectNow());
  bool answered = false;
  Net->Send(
      "syncadcount", "", [&](const std::string&) { answered = true; }, nullptr);
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  auto sync = CallsSoFar().at(1);
  EXPECT_EQ(sync.Path, "/");
  EXPECT_EQ(sync.UrlHeader, "syncadcount");
  EXPECT_EQ(sync.Token, "tok-1");
  // An empty body is sent as it is, not as the cipher text of an empty string.
  EXPECT_EQ(sync.Body, "");
}

TEST_F(FakeGameServerTest, SyncAdCountTakesTheServersCountersAndSaves) {
  Data->Init();
  ASSERT_TRUE(ConnectNow());
  // The msg of the envelope is itself JSON. Its 12 and 30 replace the 5 and 9 that came with the
  // connect.
  Answer = Envelope("success", R"({"adCoin":12,"adCount":30})", SessionKey);
  Data->SyncAdCount();
  ASSERT_TRUE(RunUntil([&] { return Data->PlayerData()->TotalADCount == 30; }));
  EXPECT_EQ(Data->PlayerData()->AdCoin, 12);
  EXPECT_EQ(CallsSoFar().at(1).UrlHeader, "syncadcount");
  // The record is stored encrypted, so it has to be decrypted before the search.
  auto stored = engine::Prefs::GetString(DataManager::PlayerKey);
  EXPECT_NE(Data->decrypt(stored).value_or("").find("\"AdCoin\":12"), std::string::npos);

  // The envelope is readable but its msg is not: the failure is logged and the counters keep their
  // values.
  Answer = Envelope("success", "not counters", SessionKey);
  engine::LogCapture log;
  Data->SyncAdCount();
  ASSERT_TRUE(
      RunUntil([&] { return log.Contains("syncadcount: the answer holds no ad counters"); }));
  EXPECT_EQ(Data->PlayerData()->AdCoin, 12);
}

TEST_F(FakeGameServerTest, ARequestInFlightKeepsTheCipherItWasMadeWith) {
  // Sealed under the fixed key, so the request can read it only if it kept the cipher it was
  // created with.
  Answer = Envelope("success", "made-before-connect", NetWork::KEY);
  // The first connect fails, leaving the fixed-key cipher in place for the next request.
  ConnectReply = "garbage";
  EXPECT_FALSE(ConnectNow());
  std::string early;
  Net->Send(
      "slow", R"({"a":1})", [&](const std::string& text) { early = text; }, nullptr);
  ConnectReply =
      Envelope("success", engine::ToJson(NetWork::ConnectResp{"tok-2", SessionKey, 0, 0, true}),
               NetWork::KEY);
  ASSERT_TRUE(ConnectNow());
  // Released only after the second connect has brought in the session key; an earlier answer would
  // prove nothing.
  Server.Release();
  ASSERT_TRUE(RunUntil([&] { return !early.empty(); }));
  EXPECT_EQ(early, "made-before-connect");
}

// The second callback is dropped, not queued: five more frames after the first answer it still has
// not run, and the server has seen one request.
TEST_F(FakeGameServerTest, ASecondConnectWhileOneIsUnderWayIsIgnored) {
  int first = 0, second = 0;
  Net->Connect("player-1", [&](bool) { ++first; });
  Net->Connect("player-1", [&](bool) { ++second; });
  ASSERT_TRUE(RunUntil([&] { return first > 0; }));
  RunFrames(5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(CallsSoFar().size(), 1u);
}

// The callback has already run when Connect returns, without a frame. Send gives back null, so
// there is no request to wait for or cancel, and Connected() stays false although the callback
// reported true.
TEST_F(FakeGameServerTest, AuditModeSendsNothingAndConnectsAtOnce) {
  Sdk->SetInAudit(true);
  std::optional<bool> connected;
  Net->Connect("player-1", [&](bool ok) { connected = ok; });
  EXPECT_EQ(connected, true);
  for (const char* id : {"connect", "addadcount", "syncadcount", "bindwechat", "withdraw"})
    EXPECT_EQ(Net->Send(id, "{}", nullptr, nullptr), nullptr) << id;
  EXPECT_EQ(Net->PendingRequests(), 0u);
  RunFrames(10);
  EXPECT_TRUE(CallsSoFar().empty());
  EXPECT_FALSE(Net->Connected());
}

TEST_F(FakeGameServerTest, RefusalsAndUnreadableAnswersTakeTheFailurePath) {
  ASSERT_TRUE(ConnectNow());
  struct Case {
    const char* what;
    int status;
    std::string body;
    NetError expected;
  };
  // What the client itself reports when the server gave no readable error.
  NetError clientFailure{Request::NetErrorCode, NetErrorText(), Request::NetErrorAction};
  // A readable envelope whose status is not exactly "success" passes on the server's error, with
  // missing members left at their defaults: {"errorCode":7} becomes {7, "", 0}. The other cases
  // end in the client's own error. In the last one the HTTP status 500 outweighs an envelope that
  // says "success".
  const Case cases[] = {
      {"refused",
       200,
       Envelope("fail", R"({"errorCode":1004,"errorMsg":"too often","action":2})", SessionKey),
       {1004, "too often", 2}},
      {"status differs in case",
       200,
       Envelope("Success", R"({"errorCode":7})", SessionKey),
       {7, "", 0}},
      {"empty status", 200, Envelope("", R"({"errorCode":8})", SessionKey), {8, "", 0}},
      {"refusal without a readable error", 200, Envelope("fail", "oops", SessionKey),
       clientFailure},
      {"not base64", 200, "<html>hello</html>", clientFailure},
      {"wrong key", 200, Envelope("success", "{}", NetWork::KEY), clientFailure},
      {"not an envelope", 200, Sealed("[1,2,3]", SessionKey), clientFailure},
      {"empty answer", 200, "", clientFailure},
      {"server error", 500, Envelope("success", "{}", SessionKey), clientFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(Mutex);
      AnswerStatus = c.status;
      Answer = c.body;
    }
    int successes = 0, errors = 0;
    // Keeping `sent` lets the test inspect the request after NetWork has finished with it.
    auto sent = Net->Send(
        "withdraw", R"({"withdrawId":"1"})", [&](const std::string&) { ++successes; },
        [&] { ++errors; });
    auto* request = static_cast<Request*>(sent.get());
    ASSERT_TRUE(RunUntil([&] { return request->Remove(); }));
    // Two more frames would show an error callback that runs twice.
    RunFrames(2);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(errors, 1);
    ASSERT_TRUE(request->Error());
    EXPECT_EQ(request->Error()->errorCode, c.expected.errorCode);
    EXPECT_EQ(request->Error()->errorMsg, c.expected.errorMsg);
    EXPECT_EQ(request->Error()->action, c.expected.action);
    // The callback is let go once the request has finished.
    EXPECT_FALSE(request->callBackHandler());
    EXPECT_FALSE(Net->ConsumeError()) << "only time-outs are queued";
  }
  EXPECT_EQ(Net->PendingRequests(), 0u);
}

TEST_F(FakeGameServerTest, ATimeOutFailsOnceAndIsQueued) {
  ASSERT_TRUE(ConnectNow());
  // Shorter than the fixture's 5, so that it runs out within the three seconds of game time
  // allowed below.
  Net->Timeout = 1;
  int errors = 0;
  bool succeeded = false;
  engine::LogCapture log;
  Net->Send(
      "slow", "{}", [&](const std::string&) { succeeded = true; }, [&] { ++errors; });
  ASSERT_TRUE(RunUntil([&] { return errors > 0; }, 3));
  // The answer now arrives too late. The 30 frames give it time to do harm: neither callback may
  // run because of it.
  Server.Release();
  RunFrames(30);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(succeeded);
  auto queued = Net->ConsumeError();
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->errorCode, 1000);
  EXPECT_EQ(queued->errorMsg, NetErrorText());
  EXPECT_EQ(queued->action, 1);
  // Reading the error took it off the queue.
  EXPECT_FALSE(Net->ConsumeError());
  EXPECT_TRUE(log.Contains("id:1000, msg:" + NetErrorText()));
  EXPECT_EQ(Net->PendingRequests(), 0u);
}

// Both callbacks raise the same counter, so zero means that neither success nor failure was
// reported. The answer is released only after the cancel, and must be ignored as well.
TEST_F(FakeGameServerTest, CancelFinishesSilently) {
  ASSERT_TRUE(ConnectNow());
  int calls = 0;
  auto request = Net->Send(
      "slow", "{}", [&](const std::string&) { ++calls; }, [&] { ++calls; });
  RunFrames(3);
  request->Cancel();
  RunFrames(3);
  Server.Release();
  RunFrames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Net->ConsumeError());
  EXPECT_EQ(Net->PendingRequests(), 0u);
}

TEST_F(FakeGameServerTest, EveryCallIsLoggedByIdAtDebugLevel) {
  engine::LogCapture log;
  ASSERT_TRUE(ConnectNow());
  Net->Send("addadcount", "{}", nullptr, nullptr);
  for (const char* id : {"id:connect", "id:addadcount"}) {
    auto line = std::find_if(log.Lines().begin(), log.Lines().end(),
                             [id](const engine::LogLine& logged) { return logged.Text == id; });
    ASSERT_NE(line, log.Lines().end()) << id;
    EXPECT_EQ(line->Level, engine::LogLevel::Debug) << id;
  }
  EXPECT_FALSE(log.Contains("tok-1"));
  EXPECT_FALSE(log.Contains(SessionKey));
}

TEST_F(NetworkTest, ConnectFailsWhenTheServerIsDownAndCanBeRetried) {
  Net->Url = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/";
  std::vector<bool> results;
  auto callback = [&](bool ok) { results.push_back(ok); };
  Net->Connect("player-1", callback);
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }));
  // If this stayed set, the retry below would be ignored as a second connect under way.
  EXPECT_FALSE(Net->isConnecting);
  EXPECT_TRUE(static_cast<bool>(Net->connectBack)) << "the callback stays for the retry";
  Net->Connect("player-1", callback);
  ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_FALSE(Net->Connected());
}

// The failure comes through the error callback, like that of a request that was sent. The success
// callback may be null.
TEST_F(NetworkTest, ARequestWithoutAnyServerAddressFails) {
  Net->Url = "";
  bool failed = false;
  Net->Send("withdraw", "{}", nullptr, [&] { failed = true; });
  EXPECT_TRUE(RunUntil([&] { return failed; }));
}

}  // namespace
}  // namespace zorvik::testing
