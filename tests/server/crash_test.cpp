/*
 * Kills a server with SIGKILL while eight players send ad reports and withdrawals, starts it again
 * on the same store and checks that whatever it had acknowledged is still there. Each client
 * thread notes what it sent and what was confirmed. After the restart the stored counters must lie
 * between those two numbers, and a confirmed withdrawal must be refused when asked for again.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "engine/json.h"
#include "server/child_process.h"
#include "server/postgres_cluster.h"
#include "server/server_test_support.h"
#include "server/sqlite_db.h"

namespace zorvik::server {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::GameClient;
using testing::SampleAdInfo;
using testing::ServerBinary;
using testing::TempDir;

constexpr int kPlayers = 8;
// One daily-benefit row with 99 cash-outs: withdrawal ids 101 to 199.
constexpr int kFirstWithdrawId = 101;
constexpr int kLastWithdrawId = 199;

// Fills the store before the server starts and lets go of it on return, so that the server process
// has the database to itself.
void PublishCashOutRow(const std::string& db) {
  auto opened = CreateServerStore(db);
  ServerStore& store = *opened;
  TableJson tables;
  tables.TableList.push_back(
      {"WithDrawVideo", R"([{"id":1,"amount":0.5,"number":99,"randomRatioMax":1}])"});
  ASSERT_TRUE(store.PublishTables(1, kUpdateTypeConfig, 0, engine::ToJson(tables), 0));
  // Enough daily-benefit videos for every cash-out of the row.
  for (int i = 0; i < kPlayers; ++i) {
    std::string guid = "player-" + std::to_string(i);
    store.FindOrCreatePlayer(guid, 0);
    // 199 - 101 + 1 = 99 videos for each player, so that no withdrawal is refused for want of
    // videos.
    testing::CountVideos(store, guid, 0, kLastWithdrawId - kFirstWithdrawId + 1);
  }
}

// Used for the first start and for the restart. Port 0 may give a different port each time, so
// `port` is set anew; 0 means that the server did not come up.
std::unique_ptr<ChildProcess> StartServer(const std::string& db, int& port) {
  auto server = std::make_unique<ChildProcess>(std::vector<std::string>{
      ServerBinary(), "--listen", "127.0.0.1:0", "--db", db, "--create", "--ad-interval-ms", "0"});
  auto rest = server->WaitForLine("listening on http://127.0.0.1:", 10s);
  port = rest ? std::stoi(*rest) : 0;
  return server;
}

struct PlayerLoad {
  std::atomic<int> AcknowledgedAds = 0;
  std::atomic<int> SentAds = 0;
  std::vector<int> AcknowledgedWithdrawals;
};

TEST(ServerCrash, EveryAcknowledgedWriteSurvivesAKillDuringLoad) {
  TempDir dir;
  std::string db = testing::NewTestStore(dir.Path());
  PublishCashOutRow(db);
  int port = 0;
  auto server = StartServer(db, port);
  ASSERT_GT(port, 0);

  // Built at its final size, because atomics can be neither copied nor moved and the vector could
  // not grow.
  std::vector<PlayerLoad> loads(kPlayers);
  std::vector<std::string> tokens(kPlayers), keys(kPlayers);
  std::atomic<int> acknowledged = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kPlayers; ++i)
    threads.emplace_back([&, i] {
      GameClient client(port);
      if (!client.Connect("player-" + std::to_string(i)).Succeeded()) return;
      // Each thread writes its own slot, and the slots are read after the join.
      tokens[i] = client.Token;
      keys[i] = client.SignKey;
      if (!client
               .Send("bindwechat", engine::ToJson(BindWeChatReq{"u", "open-" + std::to_string(i)}))
               .Succeeded())
        return;
      for (int round = 0;; ++round) {
        // Five rounds share an id: rounds 0 to 3 report ads and round 4 asks for 101, round 9 for
        // 102, and so on. From round 495 the id would be 200, past the last one, and the fifth
        // round reports an ad too.
        int withdrawId = kFirstWithdrawId + round / 5;
        if (round % 5 == 4 && withdrawId <= kLastWithdrawId) {
          auto answer = client.Result<WithdrawResp>(
              client.Send("withdraw", engine::ToJson(WithdrawReq{std::to_string(withdrawId)})));
          // No answer means the server is gone. The withdrawal may or may not have been stored, so
          // it is not noted.
          if (!answer) return;
          if (answer->success) loads[i].AcknowledgedWithdrawals.push_back(withdrawId);
          continue;
        }
        // Raised before sending, while the acknowledged count is raised after the answer. A kill
        // between the two leaves a report that may count or not.
        loads[i].SentAds++;
        if (!client.Send("addadcount", engine::ToJson(AddAdCountReq{1, SampleAdInfo()}))
                 .Succeeded())
          return;
        loads[i].AcknowledgedAds++;
        acknowledged++;
      }
    });
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (acknowledged.load() < 600 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  // Sent while the clients are still at work, so the server gets no chance to finish or flush
  // anything. Their next call fails, which is what ends the endless loops and lets the joins
  // return.
  server->Signal(SIGKILL);
  for (auto& thread : threads) thread.join();
  // Death by a signal is reported as 128 plus its number, here 128 + 9 = 137, so a server that had
  // ended by itself would not pass.
  ASSERT_EQ(server->Wait(5s), 128 + SIGKILL);
  ASSERT_GE(acknowledged.load(), 600);

  server = StartServer(db, port);
  ASSERT_GT(port, 0);
  EXPECT_FALSE(loads[0].AcknowledgedWithdrawals.empty());
  for (int i = 0; i < kPlayers; ++i) {
    // The session issued before the kill is still good.
    GameClient client(port);
    client.Token = tokens[i];
    client.SignKey = keys[i];
    auto counters = client.Result<SyncAdCountResp>(client.SendWithoutBody("syncadcount"));
    ASSERT_TRUE(counters) << i;
    // Fewer than acknowledged would be a lost write, and more than sent would be a report counted
    // twice.
    EXPECT_GE(counters->adCount, loads[i].AcknowledgedAds.load()) << i;
    EXPECT_LE(counters->adCount, loads[i].SentAds.load()) << i;
    for (int id : loads[i].AcknowledgedWithdrawals) {
      auto again = client.Result<WithdrawResp>(
          client.Send("withdraw", engine::ToJson(WithdrawReq{std::to_string(id)})));
      ASSERT_TRUE(again);
      // An id can be paid once, so a second success would mean that the first payment was
      // forgotten.
      EXPECT_FALSE(again->success) << "withdrawal " << id << " of player " << i << " was lost";
    }
  }
  server->Signal(SIGTERM);
  EXPECT_EQ(server->Wait(10s), 0);

  if (testing::TestsUsePostgres()) return;
  // Opened after the server has stopped, to let SQLite check the structure of the file that went
  // through the kill.
  SqliteDb check(db);
  auto integrity = check.Prepare("PRAGMA integrity_check");
  ASSERT_TRUE(integrity.Step());
  EXPECT_EQ(integrity.Text(0), "ok");
}

}  // namespace
}  // namespace zorvik::server
