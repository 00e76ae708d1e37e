/*
 * Tests what the store keeps and refuses, how concurrent writes are grouped, and how a listen
 * address is parsed. The store tests write through the store interface, then reopen it or list its
 * records to see what was really saved. Older and foreign files are built with raw SQL or plain
 * bytes before a store is opened on them. Times are passed in as small millisecond values, so the
 * results don't depend on the real clock.
 */
#include <gtest/gtest.h>

#include "server/listen_address.h"
#include "server/postgres_cluster.h"
#include "server/server_store.h"
#include "server/server_test_support.h"
#include "server/sqlite_store.h"
#include "server/store_schema.h"
#include "server/write_batcher.h"

#include <atomic>
#include <optional>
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
    // The inner scope destroys the first store before the second opens, so what is read below
    // comes from storage and not from the first object's memory.
    auto opened = CreateServerStore(path);
    ServerStore& store = *opened;
    playerId = store.FindOrCreatePlayer("player-1", 1000).Id;
    store.AddSession({"token-1", playerId, "0123456789abcdef", 1000});
    // The last two arguments are the report's time and the minimum interval. A player's first
    // report has nothing to be measured against, so the interval of 2000 doesn't stop it.
    ASSERT_EQ(store.RecordAdReport(playerId, 1, "{}", "", 1000, 2000).Result,
              AdReportResult::Counted);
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
  // The same player and withdrawal id are refused although a second has passed, because the first
  // request is found in the reopened store.
  EXPECT_EQ(store.RequestWithdrawal(playerId, "7", testing::kSampleRow, 2000).Result,
            WithdrawalResult::Duplicate);
  // The interval is measured from the stored time of the last report.
  EXPECT_EQ(store.RecordAdReport(playerId, 1, "{}", "", 2999, 2000).Result,
            AdReportResult::TooSoon);
}

TEST(ServerStore, SettlingMovesAPendingRequestOnce) {
  TempDir dir;
  auto opened = CreateServerStore(testing::NewTestStore(dir.Path()));
  ServerStore& store = *opened;
  int64_t playerId = store.FindOrCreatePlayer("player-1", 0).Id;
  store.BindWeChat(playerId, "open-1", "user-1", 0);
  store.RequestWithdrawal(playerId, "1", testing::kSampleRow, 0);
  store.RequestWithdrawal(playerId, "2", testing::kSampleRow, 0);
  // Settling takes the ledger's own id, which differs from the withdrawal id the player sent, so
  // the entries are listed first.
  auto ledger = store.ListWithdrawals(WithdrawalState::Pending);
  ASSERT_EQ(ledger.size(), 2u);

  EXPECT_EQ(store.SettleWithdrawal(ledger[0].Id, WithdrawalState::Approved,
                                   {"li.ming", "checked by hand", "PAY-0042"}, 5),
            SettleResult::Settled);
  // A settled request can't be settled again, even to another state. The checks below confirm that
  // this attempt at time 6 replaced neither the state nor the details written at 5.
  EXPECT_EQ(store.SettleWithdrawal(ledger[0].Id, WithdrawalState::Rejected, {"ops", "", ""}, 6),
            SettleResult::AlreadySettled);
  EXPECT_EQ(store.SettleWithdrawal(ledger[1].Id, WithdrawalState::Rejected, {"ops", "", ""}, 7),
            SettleResult::Settled);
  // No entry has this id, and the result tells that apart from one already settled.
  EXPECT_EQ(store.SettleWithdrawal(999, WithdrawalState::Approved, {"ops", "", ""}, 8),
            SettleResult::NotFound);

  EXPECT_TRUE(store.ListWithdrawals(WithdrawalState::Pending).empty());
  auto approved = store.ListWithdrawals(WithdrawalState::Approved);
  ASSERT_EQ(approved.size(), 1u);
  EXPECT_EQ(approved[0].WithdrawId, "1");
  EXPECT_EQ(approved[0].SettledMs, 5);
  EXPECT_EQ(approved[0].SettledAs.By, "li.ming");
  EXPECT_EQ(approved[0].SettledAs.Note, "checked by hand");
  EXPECT_EQ(approved[0].SettledAs.PaymentReference, "PAY-0042");
  // Without a state the list holds settled requests as well: the approved and the rejected one.
  EXPECT_EQ(store.ListWithdrawals(std::nullopt).size(), 2u);
  EXPECT_EQ(store.TotalOf(WithdrawalState::Approved).Requests, 1);
  // One approved request of 50 fen; the rejected one, for the same amount, adds nothing.
  EXPECT_EQ(store.TotalOf(WithdrawalState::Approved).AmountFen, testing::kSampleRow.AmountFen);
  // With no pending requests left the sum is 0.
  EXPECT_EQ(store.TotalOf(WithdrawalState::Pending).AmountFen, 0);
}

// A store as the server before amounts in fen wrote it: schema version 2, amounts in yuan.
constexpr const char* kSchemaVersion2 = R"sql(
  CREATE TABLE players(id INTEGER PRIMARY KEY, guid TEXT NOT NULL UNIQUE,
    ad_coin INTEGER NOT NULL DEFAULT 0, ad_count INTEGER NOT NULL DEFAULT 0,
    benefit_count INTEGER NOT NULL DEFAULT 0, last_ad_ms INTEGER, open_id TEXT UNIQUE,
    user_id TEXT, created_ms INTEGER NOT NULL, bound_ms INTEGER);
  CREATE TABLE sessions(token TEXT PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES players(id),
    sign_key TEXT NOT NULL, created_ms INTEGER NOT NULL) WITHOUT ROWID;
  CREATE INDEX sessions_by_age ON sessions(created_ms);
  CREATE TABLE ad_reports(id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id), ad_type INTEGER NOT NULL,
    ad_info TEXT NOT NULL, reported_ms INTEGER NOT NULL);
  CREATE TABLE withdrawals(id INTEGER PRIMARY KEY,
    player_id INTEGER NOT NULL REFERENCES players(id), withdraw_id TEXT NOT NULL,
    open_id TEXT NOT NULL, user_id TEXT NOT NULL,
    state TEXT NOT NULL DEFAULT 'pending' CHECK(state IN ('pending', 'approved', 'rejected')),
    requested_ms INTEGER NOT NULL, settled_ms INTEGER, UNIQUE(player_id, withdraw_id));
  CREATE INDEX withdrawals_by_state ON withdrawals(state);
  CREATE TABLE table_versions(version INTEGER PRIMARY KEY, update_type INTEGER NOT NULL,
    audit INTEGER NOT NULL, tables_json TEXT NOT NULL, published_ms INTEGER NOT NULL);
  ALTER TABLE withdrawals ADD COLUMN ladder TEXT;
  ALTER TABLE withdrawals ADD COLUMN table_row INTEGER;
  ALTER TABLE withdrawals ADD COLUMN amount_yuan REAL;
  PRAGMA application_id = 1515345483;
  PRAGMA user_version = 2;
  INSERT INTO players(guid, created_ms, open_id, user_id) VALUES('player-1', 0, 'o', 'u');
  INSERT INTO withdrawals(player_id, withdraw_id, open_id, user_id, requested_ms, ladder,
    table_row, amount_yuan) VALUES
    (1, '1', 'o', 'u', 0, 'newplayer', 1, 0.3), (1, '301', 'o', 'u', 0, 'dailybenefit', 3, 1.25),
    (1, '202', 'o', 'u', 0, 'dailybenefit', 2, 0.1 + 0.2);
  INSERT INTO withdrawals(player_id, withdraw_id, open_id, user_id, requested_ms)
    VALUES(1, '7', 'o', 'u', 0);
)sql";

TEST(ServerStore, AnOlderStoreKeepsItsAmountsAsWholeFen) {
  TempDir dir;
  std::string path = (dir / "old.db").string();
  // The temporary connection closes at the end of this statement, before the store opens the same
  // file.
  SqliteDb(path).Exec(kSchemaVersion2);
  // Opening the store is what upgrades the old schema; no separate step is called.
  SqliteStore store(path);
  auto ledger = store.ListWithdrawals(std::nullopt);
  ASSERT_EQ(ledger.size(), 4u);
  std::vector<std::optional<int64_t>> fen;
  // A withdrawal from before the ladder, row and amount columns has no row to report, so it
  // becomes an empty entry here and isn't read as 0 fen.
  for (const auto& entry : ledger)
    fen.push_back(entry.Row ? std::optional(entry.Row->AmountFen) : std::nullopt);
  // The third amount was stored as 0.1 + 0.2, slightly more than 0.3 in floating point, and must
  // still come out as exactly 30. The last request has no amount at all.
  EXPECT_EQ(fen, (std::vector<std::optional<int64_t>>{30, 125, 30, std::nullopt}));
  // 30 + 125 + 30 = 185; the request without an amount is still pending but adds nothing.
  EXPECT_EQ(store.TotalOf(WithdrawalState::Pending).AmountFen, 185);
  // The older store takes the new records too.
  EXPECT_EQ(store.RecordAdReport(1, 1, "{}", "show-1", 0, 0).Result, AdReportResult::Counted);
  // The interval is 0 and five seconds have passed, so only the repeated show id can cause this
  // refusal.
  EXPECT_EQ(store.RecordAdReport(1, 1, "{}", "show-1", 5000, 0).Result, AdReportResult::Replayed);
}

TEST(ServerStore, RefusesFilesItCannotOwnAndLeavesThemAlone) {
  TempDir dir;
  struct Case {
    std::string Name;
    // Writes the file for its case at the given path, before the store tries to open it.
    std::function<void(const std::string&)> Make;
  };
  std::vector<Case> cases = {
      {"not a database", [](const std::string& path) { WriteFile(path, std::string(4096, 'x')); }},
      {"another program's database",
       [](const std::string& path) {
         // A valid SQLite database, so being readable as one isn't enough for the store to accept
         // it.
         SqliteDb db(path);
         db.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value)");
       }},
      {"an empty file", [](const std::string& path) { WriteFile(path, ""); }},
      {"a store from a newer server",
       [](const std::string& path) {
         { SqliteStore store(path, StoreCreation::CreateWhenMissing); }
         // The store in the inner braces has closed by now, leaving a complete store file. Only
         // its version number is then raised by one past what this server knows.
         SqliteDb db(path);
         db.Exec("PRAGMA user_version=" + std::to_string(CurrentSchemaVersion() + 1));
       }},
  };
  for (const Case& c : cases) {
    std::string path = (dir / (c.Name + ".db")).string();
    c.Make(path);
    // The bytes are compared before and after, since a refusal that had already written a table or
    // a version would damage a file belonging to something else.
    std::string before = ReadFile(path);
    EXPECT_THROW(SqliteStore store(path), StoreError) << c.Name;
    EXPECT_EQ(ReadFile(path), before) << c.Name;
  }
  // Opening doesn't create a file unless StoreCreation::CreateWhenMissing is passed, so a mistyped
  // path gives an error and not a new empty store.
  std::string missing = (dir / "missing.db").string();
  EXPECT_THROW(SqliteStore store(missing), StoreError);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(WriteBatcher, AFailingWriteIsUndoneAloneAndTheOthersCommit) {
  TempDir dir;
  std::string path = (dir / "batch.db").string();
  {
    SqliteDb db(path);
    // WAL mode is recorded in the database file, so it still applies to the connections opened
    // later.
    db.Exec("PRAGMA journal_mode=WAL");
    // The UNIQUE constraint is what makes a writer's second insert of its value fail.
    db.Exec("CREATE TABLE numbers(value INTEGER NOT NULL UNIQUE)");
  }
  constexpr int kWriters = 16;
  std::atomic<int> failures = 0;
  {
    // The batcher has its own connection to the file and lives in this scope, so it is gone before
    // the results are read through another one.
    WriteBatcher writes(std::make_unique<SqliteDb>(path));
    std::vector<std::thread> threads;
    // Each thread copies i, because the loop changes it while threads are starting; the batcher
    // and the counter are shared by reference.
    for (int i = 0; i < kWriters; ++i)
      threads.emplace_back([&, i] {
        // Run throws a write's error in the thread that asked for it. It must be caught there,
        // since an exception leaving a thread ends the process.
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
    // Joining comes before the end of the scope because the threads still use the batcher.
    for (auto& thread : threads) thread.join();
  }
  SqliteDb db(path);
  auto count = db.Prepare("SELECT count(*) FROM numbers");
  ASSERT_TRUE(count.Step());
  // The writers 0, 3, 6, 9, 12 and 15 fail, six in all. More would mean that one failure had
  // spread to other writes in its batch.
  EXPECT_EQ(failures.load(), 6);
  EXPECT_EQ(count.Int(0), kWriters - 6);
  // A failing writer's first insert succeeded before its second broke the constraint. Finding no
  // value such as 1000 or 1003 shows that the first was undone as well.
  auto failed = db.Prepare("SELECT count(*) FROM numbers WHERE (value - 1000) % 3 = 0");
  ASSERT_TRUE(failed.Step());
  EXPECT_EQ(failed.Int(0), 0);
}

TEST(ListenAddress, ReadsHostAndPort) {
  struct Case {
    std::string Text;
    // No host means that the text must be refused; the port is then not compared.
    std::optional<std::string> Host;
    int Port;
  };
  // Ports run from 0 to 65535 with nothing after the digits, so 65536, -1 and 80x are refused. An
  // IPv6 host needs brackets, which are removed from the result; without them, ::1:80 doesn't show
  // where the address ends. A missing or empty host or port is refused too.
  for (const Case& c :
       {Case{"127.0.0.1:8377", "127.0.0.1", 8377}, Case{"localhost:0", "localhost", 0},
        Case{"[::1]:9000", "::1", 9000}, Case{"0.0.0.0:65535", "0.0.0.0", 65535},
        Case{"127.0.0.1", std::nullopt, 0}, Case{":80", std::nullopt, 0},
        Case{"host:", std::nullopt, 0}, Case{"host:65536", std::nullopt, 0},
        Case{"host:-1", std::nullopt, 0}, Case{"host:80x", std::nullopt, 0},
        Case{"::1:80", std::nullopt, 0}, Case{"[]:80", std::nullopt, 0}}) {
    auto address = ParseListenAddress(c.Text);
    // This stops the test on a mismatch, so the code below doesn't read a host that isn't there.
    ASSERT_EQ(address.has_value(), c.Host.has_value()) << c.Text;
    if (!address) continue;
    EXPECT_EQ(address->Host, *c.Host) << c.Text;
    EXPECT_EQ(address->Port, c.Port) << c.Text;
  }
}

}  // namespace
}  // namespace zorvik::server
