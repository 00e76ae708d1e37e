#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sqlite_db.h"
#include "server/wal_checkpointer.h"
#include "server/withdrawal_catalogue.h"
#include "server/write_batcher.h"

namespace zorvik::server {

struct PlayerCounters {
  int AdCoin = 0;
  int AdCount = 0;
};

struct PlayerRecord {
  int64_t Id = 0;
  std::string Guid;
  PlayerCounters Counters;
  int BenefitCount = 0;
  bool Bound = false;
};

struct SessionRecord {
  std::string Token;
  int64_t PlayerId = 0;
  std::string SignKey;
  int64_t CreatedMs = 0;
};

enum class AdReportResult { Counted, TooSoon };

struct AdReportOutcome {
  AdReportResult Result = AdReportResult::Counted;
  PlayerCounters Counters;
};

enum class BindResult { Bound, IdentityTaken, BoundToOtherIdentity };

enum class WithdrawalResult { Recorded, Duplicate, NotBound };

struct WithdrawalOutcome {
  WithdrawalResult Result = WithdrawalResult::Recorded;
  PlayerCounters Counters;
};

enum class WithdrawalState { Pending, Approved, Rejected };

std::string_view StateName(WithdrawalState state);
std::optional<WithdrawalState> ParseWithdrawalState(std::string_view name);

struct WithdrawalEntry {
  int64_t Id = 0;
  std::string PlayerGuid;
  std::string WithdrawId;
  std::string OpenId;
  std::string UserId;
  WithdrawalState State = WithdrawalState::Pending;
  int64_t RequestedMs = 0;
  std::optional<int64_t> SettledMs;
  // The row the id mapped to when it was requested; none for requests recorded before the
  // ledger kept amounts.
  std::optional<WithdrawalRow> Row;
  // The player's counters as the server has them now.
  int AdCount = 0;
  int BenefitCount = 0;
};

enum class SettleResult { Settled, NotFound, AlreadySettled };

struct PublishedVersion {
  int Version = 0;
  int UpdateType = 0;
  int Audit = 0;
};

// The server's store: players and their counters, sessions, the ad reports, the withdrawal
// ledger and the published table versions. Safe to use from many threads: writes are committed
// in groups on one connection; reads borrow a connection of their own.
class ServerStore {
 public:
  // Opens (creating and migrating as needed) the store at `path`. Throws SqliteError when
  // the file is not a store this server can use; the file is then left as it was.
  explicit ServerStore(const std::string& path);
  ~ServerStore();

  PlayerRecord FindOrCreatePlayer(std::string_view guid, int64_t nowMs);
  std::optional<PlayerRecord> FindPlayer(int64_t playerId);
  std::optional<PlayerRecord> FindPlayerByGuid(std::string_view guid);

  void AddSession(const SessionRecord& session);
  std::optional<SessionRecord> FindSession(std::string_view token);
  void DropSessionsCreatedBefore(int64_t createdMs);

  // Counts one watched video unless the player's previous report came less than
  // `minIntervalMs` before `nowMs`; the check and the count are one atomic step.
  AdReportOutcome RecordAdReport(int64_t playerId, int syncAdType, std::string_view adInfoJson,
                                 int64_t nowMs, int64_t minIntervalMs);
  // RecordAdReport() without waiting: `then` gets the outcome, or why the store failed, on the
  // store's writer thread once the report is committed, and must not block.
  void RecordAdReportThen(int64_t playerId, int syncAdType, std::string adInfoJson, int64_t nowMs,
                          int64_t minIntervalMs,
                          std::function<void(AdReportOutcome, std::exception_ptr)> then);
  BindResult BindWeChat(int64_t playerId, std::string_view openId, std::string_view userId,
                        int64_t nowMs);
  // Records a request for `row` in the ledger; one withdrawId of a player is recorded at most
  // once.
  WithdrawalOutcome RequestWithdrawal(int64_t playerId, std::string_view withdrawId,
                                      const WithdrawalRow& row, int64_t nowMs);
  std::vector<WithdrawalEntry> ListWithdrawals(std::optional<WithdrawalState> state);
  SettleResult SettleWithdrawal(int64_t entryId, WithdrawalState outcome, int64_t nowMs);

  // False when `version` is not newer than every version published before.
  bool PublishTables(int version, int updateType, int audit, std::string_view tablesJson,
                     int64_t nowMs);
  std::optional<PublishedVersion> NewestVersion();
  std::optional<std::string> TablesJson(int version);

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
