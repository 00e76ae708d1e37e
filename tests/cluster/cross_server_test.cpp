/*
 * Checks that several server processes on one database behave as one: sessions, withdrawals, ad
 * reports and identity bindings are shared, whichever process a request reaches. A player connects
 * at one server, and SameSessionOn carries the token and signing key to clients of the others.
 * AllAtOnce then releases many such requests together, spread over the servers by thread number.
 * The answers are tallied in atomics or one slot per thread, and several tests also read the
 * stored result from the database.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "cluster/server_group.h"
#include "engine/json.h"
#include "server/server_store.h"
#include "server/server_test_support.h"

namespace zorvik::server {
namespace {

using namespace std::chrono_literals;
using testing::GameClient;
using testing::SampleAdInfo;
using testing::ServerGroup;

// The session `from` holds, used against another server.
GameClient SameSessionOn(int port, const GameClient& from) {
  GameClient client(port);
  client.Token = from.Token;
  client.SignKey = from.SignKey;
  return client;
}

// Runs `fire(thread)` on `threads` threads released at the same moment.
void AllAtOnce(int threads, const std::function<void(int)>& fire) {
  // The latch counts exactly the threads started, since each one arrives and then waits for the
  // rest; a smaller number of threads would leave them waiting forever.
  std::latch start(threads);
  std::vector<std::thread> running;
  for (int i = 0; i < threads; ++i)
    running.emplace_back([&, i] {
      start.arrive_and_wait();
      fire(i);
    });
  // Joining here keeps the captured latch and callback alive for as long as a thread uses them,
  // and lets callers read their tallies at once.
  for (auto& thread : running) thread.join();
}

std::string AdReport() {
  return engine::ToJson(AddAdCountReq{1, SampleAdInfo()});
}

TEST(ServersOnOneDatabase, ASessionOpenedOnOneServesOnEveryOther) {
  // An interval of 0 lets reports that follow each other directly all count.
  ServerGroup servers(4, 0);
  GameClient first(servers.Port(0));
  ASSERT_TRUE(first.Connect("player-1").Succeeded());
  for (int server = 1; server < servers.Size(); ++server) {
    GameClient other = SameSessionOn(servers.Port(server), first);
    auto counted = other.Result<SyncAdCountResp>(other.Send("addadcount", AdReport()));
    ASSERT_TRUE(counted) << server;
    // Server 0 only opened the session, so the count equals the index: server 1 answers 1, server
    // 2 answers 2 and server 3 answers 3.
    EXPECT_EQ(counted->adCount, server) << "every server counts on the same player";
  }
  auto synced = first.Result<SyncAdCountResp>(first.SendWithoutBody("syncadcount"));
  ASSERT_TRUE(synced);
  EXPECT_EQ(synced->adCount, servers.Size() - 1);

  GameClient unknown(servers.Port(2));
  // The signing key is a real one and only the token was never issued, so the 401 is owed to the
  // token alone.
  unknown.Token = std::string(32, 'a');
  unknown.SignKey = first.SignKey;
  EXPECT_EQ(unknown.SendWithoutBody("syncadcount").HttpStatus, 401);
}

TEST(ServersOnOneDatabase, OneWithdrawalIdSentToEveryServerAtOnceIsRecordedOnce) {
  for (int size : {2, 4}) {
    ServerGroup servers(size, 0);
    testing::PublishWithdrawalTables(*OpenServerStore(servers.Db()));
    GameClient player(servers.Port(0));
    ASSERT_TRUE(player.Connect("player-1").Succeeded());
    testing::CountVideos(*OpenServerStore(servers.Db()), "player-1", 1, 2);
    ASSERT_TRUE(
        player.Result<BindWeChatResp>(player.Send("bindwechat", R"({"userId":"u","openId":"o"})"))
            ->success);
    constexpr int kPerServer = 4;
    // Each id is sent by four threads per server, 8 requests with two servers and 16 with four.
    // All must be answered, but just one with success; the others are refusals, not errors.
    for (const char* id : {"1", "201", "202", "301"}) {
      std::atomic<int> paid = 0;
      std::atomic<int> answered = 0;
      AllAtOnce(size * kPerServer, [&](int thread) {
        GameClient client = SameSessionOn(servers.Port(thread % size), player);
        auto answer =
            client.Result<WithdrawResp>(client.Send("withdraw", engine::ToJson(WithdrawReq{id})));
        if (!answer) return;
        answered++;
        if (answer->success) paid++;
      });
      EXPECT_EQ(answered.load(), size * kPerServer) << size << " servers, id " << id;
      EXPECT_EQ(paid.load(), 1) << size << " servers, id " << id;
    }
    auto ledger = OpenServerStore(servers.Db())->ListWithdrawals(std::nullopt);
    ASSERT_EQ(ledger.size(), 4u) << size;
    int64_t total = 0;
    // An entry without its table row adds nothing, so a missing row shows as a total below the
    // expected 255 fen.
    for (const auto& entry : ledger) total += entry.Row ? entry.Row->AmountFen : 0;
    EXPECT_EQ(total, 30 + 50 + 50 + 125) << size;
  }
}

// No interval to hold them back: only the impression id stops a captured report counting again.
TEST(ServersOnOneDatabase, AReplaySentToEveryServerAtOnceCountsOnce) {
  ServerGroup servers(4, 0);
  GameClient player(servers.Port(0));
  ASSERT_TRUE(player.Connect("player-1").Succeeded());
  // Encrypted once, so that all requests carry the very same bytes and the same impression id.
  std::string captured = testing::EncryptForWire(
      engine::ToJson(AddAdCountReq{1, SampleAdInfo("show-replayed")}), player.SignKey);
  constexpr int kPerServer = 4;
  std::atomic<int> answered = 0;
  AllAtOnce(servers.Size() * kPerServer, [&](int thread) {
    GameClient client = SameSessionOn(servers.Port(thread % servers.Size()), player);
    // A replay is answered as a success too, so all 16 requests succeed although only one is
    // counted; the proof is in the counters read below.
    if (client.Post("addadcount", captured, client.SignKey).Succeeded()) answered++;
  });
  EXPECT_EQ(answered.load(), servers.Size() * kPerServer);
  // And once more, later, through a server that did not take the first one.
  GameClient later = SameSessionOn(servers.Port(3), player);
  auto counters = later.Result<SyncAdCountResp>(later.Post("addadcount", captured, later.SignKey));
  ASSERT_TRUE(counters);
  EXPECT_EQ(counters->adCount, 1);
  auto stored = OpenServerStore(servers.Db())->FindPlayerByGuid("player-1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Counters.AdCount, 1);
}

TEST(ServersOnOneDatabase, ABurstSpreadOverTheServersCountsOneVideo) {
  // A minute's interval is far longer than the burst, so only the first report to be stored can
  // count.
  ServerGroup servers(4, 60'000);
  GameClient player(servers.Port(0));
  ASSERT_TRUE(player.Connect("player-1").Succeeded());
  constexpr int kPerServer = 4;
  std::atomic<int> counted = 0;
  std::atomic<int> tooSoon = 0;
  AllAtOnce(servers.Size() * kPerServer, [&](int thread) {
    GameClient client = SameSessionOn(servers.Port(thread % servers.Size()), player);
    auto answer = client.Send("addadcount", AdReport());
    if (answer.Succeeded()) counted++;
    if (answer.Error() && answer.Error()->errorCode == 1004) tooSoon++;
  });
  EXPECT_EQ(counted.load(), 1);
  // One counted and 15 refused with code 1004 add up to the 16 sent, which leaves no room for a
  // request that failed in another way.
  EXPECT_EQ(tooSoon.load(), servers.Size() * kPerServer - 1);
  auto stored = OpenServerStore(servers.Db())->FindPlayerByGuid("player-1");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Counters.AdCount, 1);
  EXPECT_EQ(stored->Counters.AdCoin, 1);
}

TEST(ServersOnOneDatabase, AnIdentityBindsOnePlayerWhicheverServersAsk) {
  ServerGroup servers(4, 0);
  for (int round = 0; round < 5; ++round) {
    // Four new players, one per server, ask for the same identity at once.
    std::vector<GameClient> players;
    for (int i = 0; i < servers.Size(); ++i) {
      players.emplace_back(servers.Port(i));
      // Each round takes fresh names, player-0 to player-3, then player-10 to player-13, so no
      // player comes with a binding from an earlier round.
      ASSERT_TRUE(players.back().Connect("player-" + std::to_string(round * 10 + i)).Succeeded());
    }
    std::string identity = engine::ToJson(BindWeChatReq{"user", "open-" + std::to_string(round)});
    // One int for each thread to write, so no two threads touch the same element. A vector of bool
    // would pack them into shared words and make these writes a data race.
    std::vector<int> won(players.size());
    AllAtOnce(servers.Size(), [&](int i) {
      auto& client = players[static_cast<size_t>(i)];
      auto answer = client.Result<BindWeChatResp>(client.Send("bindwechat", identity));
      won[static_cast<size_t>(i)] = answer && answer->success ? 1 : 0;
    });
    EXPECT_EQ(std::count(won.begin(), won.end(), 1), 1) << "round " << round;
    // Every other server sees the same winner: binding again answers true for it alone.
    for (int i = 0; i < servers.Size(); ++i) {
      // The next server round is asked, so player 3 goes to server 0 and nobody repeats the
      // request where it was first made.
      GameClient elsewhere =
          SameSessionOn(servers.Port((i + 1) % servers.Size()), players[static_cast<size_t>(i)]);
      auto again = elsewhere.Result<BindWeChatResp>(elsewhere.Send("bindwechat", identity));
      ASSERT_TRUE(again);
      EXPECT_EQ(again->success, won[static_cast<size_t>(i)] == 1) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace zorvik::server
