#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/server_store.h"
#include "server/sqlite_db.h"
#include "server/wal_checkpointer.h"
#include "server/write_batcher.h"

namespace zorvik::server {

// Counts one video report on `db`, inside the caller's transaction (see RecordAdReport() in
// server_store.h for the rule).
AdReportOutcome WriteAdReport(SqliteDb& db, int64_t playerId, int syncAdType,
                              std::string_view adInfoJson, std::string_view showId, int64_t nowMs,
                              int64_t minIntervalMs);

// The embedded store: one SQLite file for one server machine. Writes are committed in groups
// on one connection; reads borrow a connection of their own.
class SqliteStore : public ServerStore {
 public:
  // Opens and migrates the store at `path`, creating it when `creation` allows. Throws
  // StoreError when the file is not a store this server can use; the file is then left as it
  // was, and a missing one is not created.
  explicit SqliteStore(const std::string& path,
                       StoreCreation creation = StoreCreation::ExistingOnly);
  ~SqliteStore() override;
  void Drain() override;

  PlayerRecord FindOrCreatePlayer(std::string_view guid, int64_t nowMs) override;
  std::optional<PlayerRecord> FindPlayer(int64_t playerId) override;
  std::optional<PlayerRecord> FindPlayerByGuid(std::string_view guid) override;

  void AddSession(const SessionRecord& session) override;
  std::optional<SessionRecord> FindSession(std::string_view token) override;
  void DropSessionsCreatedBefore(int64_t createdMs) override;

  AdReportOutcome RecordAdReport(int64_t playerId, int syncAdType, std::string_view adInfoJson,
                                 std::string_view showId, int64_t nowMs,
                                 int64_t minIntervalMs) override;
  void RecordAdReportThen(int64_t playerId, int syncAdType, std::string adInfoJson,
                          std::string showId, ServerClock clock, int64_t minIntervalMs,
                          std::function<void(AdReportOutcome, std::exception_ptr)> then) override;
  BindResult BindWeChat(int64_t playerId, std::string_view openId, std::string_view userId,
                        int64_t nowMs) override;
  WithdrawalOutcome RequestWithdrawal(int64_t playerId, std::string_view withdrawId,
                                      const WithdrawalRow& row, int64_t nowMs) override;
  std::vector<WithdrawalEntry> ListWithdrawals(std::optional<WithdrawalState> state) override;
  LedgerTotal TotalOf(WithdrawalState state) override;
  SettleResult SettleWithdrawal(int64_t entryId, WithdrawalState outcome,
                                const Settlement& settlement, int64_t nowMs) override;
  void RecordRefusedClaim(int64_t playerId, std::string_view withdrawId,
                          const std::optional<WithdrawalRow>& row, std::string_view reason,
                          int64_t nowMs) override;
  std::vector<RefusedClaim> ListRefusedClaims() override;

  bool PublishTables(int version, int updateType, int audit, std::string_view tablesJson,
                     int64_t nowMs) override;
  std::optional<PublishedVersion> NewestVersion() override;
  std::optional<std::string> TablesJson(int version) override;
  void Ping() override;

 private:
  class ReaderLease;
  ReaderLease BorrowReader();

  std::string _path;
  std::mutex _readersMutex;
  std::vector<std::unique_ptr<SqliteDb>> _idleReaders;
  std::unique_ptr<WriteBatcher> _writes;
  std::unique_ptr<WalCheckpointer> _checkpointer;
};

}  // namespace zorvik::server
