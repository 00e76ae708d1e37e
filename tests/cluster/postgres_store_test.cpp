/*
 * Tests the PostgreSQL store directly, without a server process: which databases it refuses to
 * open, how several stores opening one empty database at once share its creation, and how ad
 * reports handed over together are judged one by one. Each case works on a new database. Where the
 * store's own view is not enough, a separate PostgresDb connection prepares or inspects the
 * tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "server/postgres_cluster.h"
#include "server/postgres_db.h"
#include "server/postgres_schema.h"
#include "server/postgres_store.h"

namespace zorvik::server {
namespace {

using testing::PostgresCluster;

// What the tables of a database look like, to see that a refused one was left alone.
std::string Tables(const std::string& db) {
  PostgresDb check(db);
  auto rows = check.Run(
      "SELECT string_agg(table_name, ',' ORDER BY table_name) FROM information_schema.tables "
      "WHERE table_schema = current_schema()");
  // The aggregate over no tables is NULL, not an empty text, so a database without tables needs
  // this case. The sorted names make two results comparable.
  return rows.IsNull(0, 0) ? "" : rows.Text(0, 0);
}

TEST(PostgresStore, RefusesDatabasesItCannotOwnAndLeavesThemAlone) {
  struct Case {
    std::string Name;
    std::string Setup;
  };
  std::vector<Case> cases = {
      {"another program's database", "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT)"},
      {"a store from a newer server", ""},
      {"a database without our schema", "SELECT 1"},
  };
  for (const Case& c : cases) {
    std::string db = PostgresCluster::Shared().NewDatabase();
    // A case without a setup statement stands for the newer server: a store creates the schema and
    // is closed, then the recorded version is raised to one above what this code knows.
    if (c.Setup.empty()) {
      { PostgresStore store(db, 1, StoreCreation::CreateWhenMissing); }
      PostgresDb(db).Exec("UPDATE zorvik_schema SET version = " +
                          std::to_string(CurrentPostgresSchemaVersion() + 1));
    } else {
      PostgresDb(db).Exec(c.Setup);
    }
    std::string before = Tables(db);
    // Opened without CreateWhenMissing, so a database that has no tables at all must be refused as
    // well, not filled.
    EXPECT_THROW(PostgresStore store(db), PostgresError) << c.Name;
    EXPECT_EQ(Tables(db), before) << c.Name;
  }
  EXPECT_THROW(PostgresStore store("postgresql://zorvik@127.0.0.1:1/nowhere"), PostgresError);
}

TEST(PostgresStore, ServersStartingTogetherOnAnEmptyDatabaseMigrateItOnce) {
  std::string db = PostgresCluster::Shared().NewDatabase();
  constexpr int kServers = 4;
  std::latch start(kServers);
  std::vector<std::thread> servers;
  std::vector<int> opened(kServers);
  for (int i = 0; i < kServers; ++i)
    servers.emplace_back([&, i] {
      start.arrive_and_wait();
      try {
        PostgresStore store(db, 1, StoreCreation::CreateWhenMissing);
        // All four ask for the same player, so the single row counted at the end shows that they
        // ended up on one shared schema.
        store.FindOrCreatePlayer("player-1", 0);
        opened[static_cast<size_t>(i)] = 1;
      } catch (const StoreError& error) {
        // An exception leaving a thread would end the whole test program, so it is reported as a
        // failure here.
        ADD_FAILURE() << error.what();
      }
    });
  for (auto& server : servers) server.join();
  EXPECT_EQ(std::count(opened.begin(), opened.end(), 1), kServers);
  auto players = PostgresDb(db).Run("SELECT count(*) FROM players");
  EXPECT_EQ(players.Int(0, 0), 1);
}

TEST(PostgresStore, ReportsCommittedTogetherKeepEveryRuleAndAFailingOneFailsAlone) {
  PostgresStore store(PostgresCluster::Shared().NewDatabase(), 2, StoreCreation::CreateWhenMissing);
  constexpr int kPlayers = 8;
  constexpr int kReportsEach = 6;
  std::vector<int64_t> players;
  for (int i = 0; i < kPlayers; ++i)
    players.push_back(store.FindOrCreatePlayer("player-" + std::to_string(i), 0).Id);
  // The callbacks may run on other threads than the test's, so the tallies are changed and read
  // under the mutex. They run on over both rounds: the wait expects 48 answers after the first and
  // 96 after the second.
  struct Told {
    std::mutex Mutex;
    std::condition_variable Done;
    int Answers = 0;
    int Counted = 0;
    int Failed = 0;
  } told;
  // Each round all at one moment with a long interval: one report of each player counts,
  // whatever batch they share. One report of the first round carries a text the database
  // refuses in the middle of its batch, one of the second a text the server cannot send.
  int sentInAll = 0;
  auto round = [&](int64_t stamp, std::string badInfo) {
    sentInAll += kPlayers * kReportsEach;
    for (int sent = 0; sent < kPlayers * kReportsEach; ++sent) {
      // Report 13 belongs to player 5, as 13 % 8 is 5. That player has five other reports in the
      // round, so one still counts although this one fails.
      std::string info = sent == 13 ? badInfo : "{}";
      store.RecordAdReportThen(
          players[static_cast<size_t>(sent % kPlayers)], 1, info, "", [stamp] { return stamp; },
          60'000,
          [&](AdReportOutcome outcome, std::exception_ptr error) {
            std::lock_guard lock(told.Mutex);
            ++told.Answers;
            if (error) ++told.Failed;
            if (!error && outcome.Result == AdReportResult::Counted) ++told.Counted;
            told.Done.notify_all();
          });
    }
    std::unique_lock lock(told.Mutex);
    return told.Done.wait_for(lock, std::chrono::seconds(30),
                              [&] { return told.Answers == sentInAll; });
  };
  ASSERT_TRUE(round(1000, "{\xff}"));
  // The stamp is exactly 60'000 after the first round's, so a report is accepted as soon as the
  // full interval has passed. The length is given because the text holds a zero character, at
  // which a plain literal would end.
  ASSERT_TRUE(round(61'000, std::string("{\0}", 3)));
  EXPECT_EQ(told.Failed, 2);
  EXPECT_EQ(told.Counted, 2 * kPlayers);
  for (int i = 0; i < kPlayers; ++i) {
    auto player = store.FindPlayerByGuid("player-" + std::to_string(i));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Counters.AdCount, 2) << i;
  }
}

}  // namespace
}  // namespace zorvik::server
