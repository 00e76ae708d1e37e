/*
 * Sends requests from many connections at the same moment and checks that the store counts them
 * exactly. Clients connect one after another first; AllAtOnce then releases their threads
 * together, and the results are read after it has joined them. Two tests let all clients act as
 * one player, where a single request may win, and the third spreads them over four players, where
 * none may be lost.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/json.h"
#include "server/server_test_support.h"

namespace zorvik::server {
namespace {

using testing::GameClient;
using testing::SampleAdInfo;
using testing::ServerFixture;

constexpr int kClients = 24;

// Runs `work(client)` on every client at once, each on its own thread and connection.
template <class Work>
void AllAtOnce(std::vector<GameClient>& clients, Work work) {
  // Counts the threads that have not arrived yet. Each lowers it and spins until it reaches 0, so
  // that the first thread does not finish before the last one starts.
  std::atomic<int> waiting = static_cast<int>(clients.size());
  std::vector<std::thread> threads;
  for (auto& client : clients)
    threads.emplace_back([&] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      // Runs on a thread of its own, so results shared between clients have to be atomic.
      work(client);
    });
  for (auto& thread : threads) thread.join();
}

std::vector<GameClient> ClientsOfOnePlayer(ServerFixture& server, const std::string& playerId) {
  std::vector<GameClient> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(server.Client());
    EXPECT_TRUE(clients.back().Connect(playerId).Succeeded());
  }
  return clients;
}

TEST(ServerConcurrency, ParallelWithdrawalsOfOneIdPayOnce) {
  ServerFixture server;
  testing::PublishWithdrawalTables(server.Store());
  auto clients = ClientsOfOnePlayer(server, "player-1");
  // Gives the player the one video that the withdrawal asks for, so the refusals come from the
  // repeated id.
  testing::CountVideos(server.Store(), "player-1", 0, 1);
  ASSERT_TRUE(
      clients[0].Send("bindwechat", engine::ToJson(BindWeChatReq{"user-1", "open-1"})).Succeeded());
  std::atomic<int> paid = 0;
  std::atomic<int> refused = 0;
  AllAtOnce(clients, [&](GameClient& client) {
    auto answer =
        client.Result<WithdrawResp>(client.Send("withdraw", engine::ToJson(WithdrawReq{"301"})));
    // A call without a usable answer adds to neither counter, so the two sums below also show that
    // all 24 clients were answered.
    if (answer) (answer->success ? paid : refused)++;
  });
  EXPECT_EQ(paid.load(), 1);
  EXPECT_EQ(refused.load(), kClients - 1);
  EXPECT_EQ(server.Store().ListWithdrawals(std::nullopt).size(), 1u);
}

TEST(ServerConcurrency, AParallelBurstOfAdReportsCountsOnce) {
  ServerFixture server;  // the clock stands still: every report falls in one interval
  auto clients = ClientsOfOnePlayer(server, "player-1");
  std::atomic<int> counted = 0;
  std::atomic<int> refused = 0;
  AllAtOnce(clients, [&](GameClient& client) {
    auto answer = client.Send("addadcount", engine::ToJson(AddAdCountReq{1, SampleAdInfo()}));
    if (answer.Succeeded()) counted++;
    // Counts this one error code and no other, so a report that failed for another reason makes
    // the sum fall short of 23.
    if (answer.Error() && answer.Error()->errorCode == kErrorTooFrequent) refused++;
  });
  EXPECT_EQ(counted.load(), 1);
  EXPECT_EQ(refused.load(), kClients - 1);
  EXPECT_EQ(server.Store().FindPlayerByGuid("player-1")->Counters.AdCoin, 1);
}

TEST(ServerConcurrency, ParallelPlayersAreCountedExactly) {
  ServiceSettings settings;
  // Without an interval between reports none may be refused, so any shortfall is a lost update.
  settings.MinAdIntervalMs = 0;
  ServerFixture server(settings);
  std::vector<GameClient> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(server.Client());
    // The remainder by 4 puts 6 clients on each of 4 players, so connections compete for the same
    // row and for different ones.
    ASSERT_TRUE(clients.back().Connect("player-" + std::to_string(i % 4)).Succeeded());
  }
  constexpr int kReports = 20;
  std::atomic<int> counted = 0;
  AllAtOnce(clients, [&](GameClient& client) {
    for (int i = 0; i < kReports; ++i)
      if (client.Send("addadcount", engine::ToJson(AddAdCountReq{1, SampleAdInfo()})).Succeeded())
        counted++;
  });
  // All 24 x 20 = 480 reports must be accepted, and each player must end with 6 x 20 = 120.
  EXPECT_EQ(counted.load(), kClients * kReports);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(server.Store().FindPlayerByGuid("player-" + std::to_string(i))->Counters.AdCount,
              kClients / 4 * kReports);
}

}  // namespace
}  // namespace zorvik::server
