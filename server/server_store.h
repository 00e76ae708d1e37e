#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store_error.h"
#include "server/withdrawal_catalogue.h"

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

// Milliseconds since 1970; the wall clock unless a test sets its own.
using ServerClock = std::function<int64_t()>;

// Replayed: the report names an impression id already reported for the player; it counts
// nothing, whenever and through whichever server it comes again.
enum class AdReportResult { Counted, TooSoon, Replayed };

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

// Who settled a request and how: the operator's name, a note and the payment's reference.
struct Settlement {
  std::string By;
  std::string Note;
  std::string PaymentReference;
};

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
  // Empty texts until settled, and for requests settled before the ledger kept them.
  Settlement SettledAs;
  // The row the id mapped to when it was requested; none for requests recorded before the
  // ledger kept amounts.
  std::optional<WithdrawalRow> Row;
  // The player's counters as the server has them now.
  int AdCount = 0;
  int BenefitCount = 0;
};

// A withdrawal the server refused, kept for the operator: refused claims are how fraud is found.
struct RefusedClaim {
  int64_t Id = 0;
  std::string PlayerGuid;
  std::string WithdrawId;
  // The row the id maps to; none when no table row has this id.
  std::optional<WithdrawalRow> Row;
  std::string Reason;
  // The player's counters when the claim was refused.
  int AdCount = 0;
  int BenefitCount = 0;
  int64_t RefusedMs = 0;
};

struct LedgerTotal {
  int64_t Requests = 0;
  int64_t AmountFen = 0;
};

enum class SettleResult { Settled, NotFound, AlreadySettled };

struct PublishedVersion {
  int Version = 0;
  int UpdateType = 0;
  int Audit = 0;
};

// The server's store: players and their counters, sessions, the ad reports, the withdrawal
// ledger and the published table versions. Safe to use from many threads. Every rule a request
// relies on (one counted video per interval, one ledger row per withdrawal id, one player per
// identity) is kept by the database itself, so several servers may share one store.
class ServerStore {
 public:
  virtual ~ServerStore() = default;
  // Returns once every write submitted so far has been committed or refused and its completion
  // has run and been released, so that nothing a server handed to the store outlives it.
  virtual void Drain() = 0;

  virtual PlayerRecord FindOrCreatePlayer(std::string_view guid, int64_t nowMs) = 0;
  virtual std::optional<PlayerRecord> FindPlayer(int64_t playerId) = 0;
  virtual std::optional<PlayerRecord> FindPlayerByGuid(std::string_view guid) = 0;

  virtual void AddSession(const SessionRecord& session) = 0;
  virtual std::optional<SessionRecord> FindSession(std::string_view token) = 0;
  virtual void DropSessionsCreatedBefore(int64_t createdMs) = 0;

  // Counts one watched video stamped `nowMs` unless it lies less than `minIntervalMs` from the
  // player's last counted report, before or after it; the check and the count are one atomic
  // step. Only a clock set back by a whole interval or more lets an earlier stamp pass, so
  // that a player is not locked out by it. A report with an impression id (`showId`, empty for
  // none) is the only one of that id for the player: the first decides (counted or too soon),
  // any later one is Replayed, also when two servers on one database take them at once.
  virtual AdReportOutcome RecordAdReport(int64_t playerId, int syncAdType,
                                         std::string_view adInfoJson, std::string_view showId,
                                         int64_t nowMs, int64_t minIntervalMs) = 0;
  // RecordAdReport() without waiting, stamped by `clock` when the store writes it, so that one
  // store's reports are stamped in the order they are written: `then` gets the outcome, or why
  // the store failed, on a thread of the store once the report is committed, and must not block.
  virtual void RecordAdReportThen(
      int64_t playerId, int syncAdType, std::string adInfoJson, std::string showId,
      ServerClock clock, int64_t minIntervalMs,
      std::function<void(AdReportOutcome, std::exception_ptr)> then) = 0;
  virtual BindResult BindWeChat(int64_t playerId, std::string_view openId, std::string_view userId,
                                int64_t nowMs) = 0;
  // Records a request for `row` in the ledger; one withdrawId of a player is recorded at most
  // once.
  virtual WithdrawalOutcome RequestWithdrawal(int64_t playerId, std::string_view withdrawId,
                                              const WithdrawalRow& row, int64_t nowMs) = 0;
  virtual std::vector<WithdrawalEntry> ListWithdrawals(std::optional<WithdrawalState> state) = 0;
  // The requests in `state` and what they pay, summed by the database.
  virtual LedgerTotal TotalOf(WithdrawalState state) = 0;
  virtual SettleResult SettleWithdrawal(int64_t entryId, WithdrawalState outcome,
                                        const Settlement& settlement, int64_t nowMs) = 0;
  // Keeps a refused withdrawal with its reason and the player's counters as they are now.
  virtual void RecordRefusedClaim(int64_t playerId, std::string_view withdrawId,
                                  const std::optional<WithdrawalRow>& row, std::string_view reason,
                                  int64_t nowMs) = 0;
  virtual std::vector<RefusedClaim> ListRefusedClaims() = 0;

  // False when `version` is not newer than every version published before.
  virtual bool PublishTables(int version, int updateType, int audit, std::string_view tablesJson,
                             int64_t nowMs) = 0;
  virtual std::optional<PublishedVersion> NewestVersion() = 0;
  virtual std::optional<std::string> TablesJson(int version) = 0;

  // Reads from the database once; throws when it does not answer.
  virtual void Ping() = 0;
};

// A stored count as the protocol's int, held at its limits.
int ClampToInt(int64_t value);

// True when `db` names a PostgreSQL database (a postgresql:// or postgres:// address, or a
// libpq "key=value" connection string) rather than an SQLite file.
bool IsPostgresAddress(std::string_view db);

// `db` as it may be shown: a PostgreSQL password replaced by "***".
std::string WithoutPassword(const std::string& db);

// The connections a PostgreSQL store opens to its database unless told otherwise.
inline constexpr int kDefaultDbConnections = 8;

// Whether opening a store may create it. Only an explicit `zorvik-server init` and the local
// server the game starts for itself create one: a mistyped --db must not become a new, empty
// ledger that reads as nothing to pay.
enum class StoreCreation { ExistingOnly, CreateWhenMissing };

// What a store that is not there, or a database without our schema, is refused as.
inline constexpr const char* kNoStoreHere = "no zorvik store here";

// Opens the store `db` names and migrates its schema when older; with CreateWhenMissing an
// absent file or an empty database becomes a new store. A PostgreSQL store keeps
// `dbConnections` connections to its database. Throws StoreError when it is not a store this
// server can use; it is then left as it was, and nothing is created.
std::unique_ptr<ServerStore> OpenServerStore(const std::string& db,
                                             int dbConnections = kDefaultDbConnections,
                                             StoreCreation creation = StoreCreation::ExistingOnly);

// OpenServerStore() creating the store when there is none.
std::unique_ptr<ServerStore> CreateServerStore(const std::string& db,
                                               int dbConnections = kDefaultDbConnections);

}  // namespace zorvik::server
