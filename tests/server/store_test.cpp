#include <gtest/gtest.h>

#include "server/listen_address.h"
#include "server/postgres_cluster.h"
#include "server/server_store.h"
#include "server/server_test_support.h"
#include "server/sqlite_store.h"
#include "server/store_schema.h"
#include "server/write_batcher.h"

#include <atomic>
#include <thread>

namespace zorvik::server {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(ServerStore, KeepsEverythingAcrossReopening) {
  TempDir dir;
  std::string path = testing::NewTestStore(dir.Path());
  int64_t playerId = 0;
  {
    auto opened = OpenServerStore(path);
    ServerStore& store = *opened;
    playerId = store.FindOrCreatePlayer("player-1", 1000).Id;
    store.AddSession({"token-1", playerId, "0123456789abcdef", 1000}, 4);
    ASSERT_EQ(store.RecordAdReport(playerId, 1, "{}", 1000, 2000).Result, AdReportResult::Counted);
    ASSERT_EQ(store.BindWeChat(playerId, "open-1", "user-1", 1000), BindResult::Bound);
    ASSERT_EQ(store.RequestWithdrawal(playerId, "7", testing::kSampleRow, 1000).Result,
              WithdrawalResult::Recorded);
  }
  auto opened = OpenServerStore(path);
  ServerStore& store = *opened;
  auto player = store.FindPlayerByGuid("player-1");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->Id, playerId);
  EXPECT_EQ(player->Counters.AdCoin, 1);
  EXPECT_TRUE(player->Bound);
  auto session = store.FindSession("token-1");
  ASSERT_TRUE(session);
  EXPECT_EQ(session->SignKey, "0123456789abcdef");
  EXPECT_EQ(store.RequestWithdrawal(playerId, "7", testing::kSampleRow, 2000).Result,
            WithdrawalResult::Duplicate);
  // The interval is measured from the stored time of the last report.
  EXPECT_EQ(store.RecordAdReport(playerId, 1, "{}", 2999, 2000).Result, AdReportResult::TooSoon);
}

TEST(ServerStore, SettlingMovesAPendingRequestOnce) {
  TempDir dir;
  auto opened = OpenServerStore(testing::NewTestStore(dir.Path()));
  ServerStore& store = *opened;
  int64_t playerId = store.FindOrCreatePlayer("player-1", 0).Id;
  store.BindWeChat(playerId, "open-1", "user-1", 0);
  store.RequestWithdrawal(playerId, "1", testing::kSampleRow, 0);
  store.RequestWithdrawal(playerId, "2", testing::kSampleRow, 0);
  auto ledger = store.ListWithdrawals(WithdrawalState::Pending);
  ASSERT_EQ(ledger.size(), 2u);

  EXPECT_EQ(store.SettleWithdrawal(ledger[0].Id, WithdrawalState::Approved, 5),
            SettleResult::Settled);
  EXPECT_EQ(store.SettleWithdrawal(ledger[0].Id, WithdrawalState::Rejected, 6),
            SettleResult::AlreadySettled);
  EXPECT_EQ(store.SettleWithdrawal(ledger[1].Id, WithdrawalState::Rejected, 7),
            SettleResult::Settled);
  EXPECT_EQ(store.SettleWithdrawal(999, WithdrawalState::Approved, 8), SettleResult::NotFound);

  EXPECT_TRUE(store.ListWithdrawals(WithdrawalState::Pending).empty());
  auto approved = store.ListWithdrawals(WithdrawalState::Approved);
  ASSERT_EQ(approved.size(), 1u);
  EXPECT_EQ(approved[0].WithdrawId, "1");
  EXPECT_EQ(approved[0].SettledMs, 5);
  EXPECT_EQ(store.ListWithdrawals(std::nullopt).size(), 2u);
}

TEST(ServerStore, RefusesFilesItCannotOwnAndLeavesThemAlone) {
  TempDir dir;
  struct Case {
    std::string Name;
    std::function<void(const std::string&)> Make;
  };
  std::vector<Case> cases = {
      {"not a database", [](const std::string& path) { WriteFile(path, std::string(4096, 'x')); }},
      {"another program's database",
       [](const std::string& path) {
         SqliteDb db(path);
         db.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value)");
       }},
      {"a store from a newer server",
       [](const std::string& path) {
         { SqliteStore store(path); }
         SqliteDb db(path);
         db.Exec("PRAGMA user_version=" + std::to_string(CurrentSchemaVersion() + 1));
       }},
  };
  for (const Case& c : cases) {
    std::string path = (dir / (c.Name + ".db")).string();
    c.Make(path);
    std::string before = ReadFile(path);
    EXPECT_THROW(SqliteStore store(path), SqliteError) << c.Name;
    EXPECT_EQ(ReadFile(path), before) << c.Name;
  }
}

TEST(WriteBatcher, AFailingWriteIsUndoneAloneAndTheOthersCommit) {
  TempDir dir;
  std::string path = (dir / "batch.db").string();
  {
    SqliteDb db(path);
    db.Exec("PRAGMA journal_mode=WAL");
    db.Exec("CREATE TABLE numbers(value INTEGER NOT NULL UNIQUE)");
  }
  constexpr int kWriters = 16;
  std::atomic<int> failures = 0;
  {
    WriteBatcher writes(std::make_unique<SqliteDb>(path));
    std::vector<std::thread> threads;
    for (int i = 0; i < kWriters; ++i)
      threads.emplace_back([&, i] {
        try {
          writes.Run([i](SqliteDb& db) {
            // Every third write breaks the constraint with its second insert.
            for (int insert = 0; insert < (i % 3 == 0 ? 2 : 1); ++insert)
              db.Prepare("INSERT INTO numbers(value) VALUES(?1)").Bind(1, int64_t{1000 + i}).Run();
          });
        } catch (const SqliteError& error) {
          if (IsConstraintViolation(error)) failures++;
        }
      });
    for (auto& thread : threads) thread.join();
  }
  SqliteDb db(path);
  auto count = db.Prepare("SELECT count(*) FROM numbers");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(failures.load(), 6);
  EXPECT_EQ(count.Int(0), kWriters - 6);
  auto failed = db.Prepare("SELECT count(*) FROM numbers WHERE (value - 1000) % 3 = 0");
  ASSERT_TRUE(failed.Step());
  EXPECT_EQ(failed.Int(0), 0);
}

TEST(ListenAddress, ReadsHostAndPort) {
  struct Case {
    std::string Text;
    std::optional<std::string> Host;
    int Port;
  };
  for (const Case& c :
       {Case{"127.0.0.1:8377", "127.0.0.1", 8377}, Case{"localhost:0", "localhost", 0},
        Case{"[::1]:9000", "::1", 9000}, Case{"0.0.0.0:65535", "0.0.0.0", 65535},
        Case{"127.0.0.1", std::nullopt, 0}, Case{":80", std::nullopt, 0},
        Case{"host:", std::nullopt, 0}, Case{"host:65536", std::nullopt, 0},
        Case{"host:-1", std::nullopt, 0}, Case{"host:80x", std::nullopt, 0},
        Case{"::1:80", std::nullopt, 0}, Case{"[]:80", std::nullopt, 0}}) {
    auto address = ParseListenAddress(c.Text);
    ASSERT_EQ(address.has_value(), c.Host.has_value()) << c.Text;
    if (!address) continue;
    EXPECT_EQ(address->Host, *c.Host) << c.Text;
    EXPECT_EQ(address->Port, c.Port) << c.Text;
  }
}

}  // namespace
}  // namespace zorvik::server
