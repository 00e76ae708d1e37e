/*
 * Eight player threads send ad reports and withdrawals to two server processes on one database,
 * and one process is killed outright while they do. Each thread notes in its own PlayerLoad what
 * it sent and what was acknowledged. After the threads are joined, those notes are compared with
 * what a store opened straight on the database finds. Last, the sessions opened at the killed
 * server are used at the other one.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <functional>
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

constexpr int kPlayers = 8;
// Ends a thread's loop even if the stop flag is never raised, and leaves plenty of load: two
// rounds are withdrawals, so one player can report up to 3998 times.
constexpr int kRoundsAtMost = 4000;

struct PlayerLoad {
  std::string Guid;
  std::string Token;
  std::string SignKey;
  std::atomic<int> Sent = 0;
  std::atomic<int> Acknowledged = 0;
  std::vector<std::string> Withdrawals;
};

TEST(ServersOnOneDatabase, KillingOneServerUnderLoadLosesNothingItAcknowledged) {
  ServerGroup servers(2, 0);
  testing::PublishWithdrawalTables(*OpenServerStore(servers.Db()));
  // Built at its full size because the atomic members make a PlayerLoad neither copyable nor
  // movable; the threads also keep references into it.
  std::vector<PlayerLoad> loads(kPlayers);
  std::atomic<int> acknowledged = 0;
  std::atomic<bool> stop = false;
  std::vector<std::thread> threads;
  // Even players send to the server that is killed, odd ones to the one that stays.
  for (int i = 0; i < kPlayers; ++i)
    threads.emplace_back([&, i] {
      PlayerLoad& load = loads[static_cast<size_t>(i)];
      load.Guid = "player-" + std::to_string(i);
      GameClient client(servers.Port(i % 2));
      if (!client.Connect(load.Guid).Succeeded()) return;
      load.Token = client.Token;
      load.SignKey = client.SignKey;
      if (!client.Send("bindwechat", engine::ToJson(BindWeChatReq{"u", "open-" + load.Guid}))
               .Succeeded())
        return;
      for (int round = 0; round < kRoundsAtMost && !stop; ++round) {
        if (round == 10 || round == 20) {
          std::string id = round == 10 ? "1" : "2";
          auto answer =
              client.Result<WithdrawResp>(client.Send("withdraw", engine::ToJson(WithdrawReq{id})));
          // Without an answer the withdrawal may or may not be recorded, so the thread ends and
          // claims nothing. Only ids answered with success must be in the ledger later.
          if (!answer) return;
          if (answer->success) load.Withdrawals.push_back(id);
          continue;
        }
        // Raised before the request, while Acknowledged is raised after the answer. A report cut
        // off by the kill may be stored or not: with 51 sent and 50 acknowledged, a stored count
        // of 50 or 51 is right.
        load.Sent++;
        if (!client.Send("addadcount", engine::ToJson(AddAdCountReq{1, SampleAdInfo()}))
                 .Succeeded())
          return;
        load.Acknowledged++;
        acknowledged++;
      }
    });
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (acknowledged.load() < 400 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  servers.Process(0).Signal(SIGKILL);
  ASSERT_EQ(servers.Process(0).Wait(5s), 128 + SIGKILL);
  // The survivor goes on serving its players meanwhile.
  int before = acknowledged.load();
  // The killed process is gone by now, and each of its four threads can have at most one received
  // answer still to add, so 200 more must come from the survivor. The deadline is shared with the
  // first wait.
  while (acknowledged.load() < before + 200 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  stop = true;
  for (auto& thread : threads) thread.join();
  ASSERT_GE(acknowledged.load(), before + 200);

  auto store = OpenServerStore(servers.Db());
  for (const auto& load : loads) {
    auto player = store->FindPlayerByGuid(load.Guid);
    ASSERT_TRUE(player) << load.Guid;
    EXPECT_GE(player->Counters.AdCount, load.Acknowledged.load()) << load.Guid;
    EXPECT_LE(player->Counters.AdCount, load.Sent.load()) << load.Guid;
  }
  std::vector<std::string> ledger;
  for (const auto& entry : store->ListWithdrawals(std::nullopt))
    ledger.push_back(entry.PlayerGuid + "/" + entry.WithdrawId);
  for (const auto& load : loads)
    for (const auto& id : load.Withdrawals)
      EXPECT_NE(std::find(ledger.begin(), ledger.end(), load.Guid + "/" + id), ledger.end())
          << load.Guid << " " << id;

  // The killed server's players go on at the survivor with the sessions they hold.
  for (int i = 0; i < kPlayers; i += 2) {
    const PlayerLoad& load = loads[static_cast<size_t>(i)];
    GameClient moved(servers.Port(1));
    moved.Token = load.Token;
    moved.SignKey = load.SignKey;
    auto synced = moved.Result<SyncAdCountResp>(moved.SendWithoutBody("syncadcount"));
    ASSERT_TRUE(synced) << load.Guid;
    EXPECT_GE(synced->adCount, load.Acknowledged.load()) << load.Guid;
  }
}

}  // namespace
}  // namespace zorvik::server
