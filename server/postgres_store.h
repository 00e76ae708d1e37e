#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/postgres_db.h"
#include "server/server_store.h"

namespace zorvik::server {

// The store for several servers on one PostgreSQL database. Each request is one statement (or
// one short transaction) on a connection of a small pool, each connection served by a thread of
// its own, so a request never waits for a lock of this process: what must hold across servers is
// kept by the database's constraints and row locks. Video reports that queue up meanwhile are
// committed in one transaction, as one commit costs the database far more than a statement.
class PostgresStore : public ServerStore {
 public:
  // Connects to `connection` (a libpq connection string) and migrates the schema, creating it
  // in an empty database when `creation` allows. Throws PostgresError when the database cannot
  // be reached or is not a store this server can use.
  explicit PostgresStore(const std::string& connection, int connections = kDefaultDbConnections,
                         StoreCreation creation = StoreCreation::ExistingOnly);
  // Finishes the statements already queued.
  ~PostgresStore() override;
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
  using Job = std::function<void(PostgresDb&)>;
  struct AdReport {
    int64_t PlayerId;
    int SyncAdType;
    std::string AdInfoJson;
    std::string ShowId;
    ServerClock Clock;
    int64_t MinIntervalMs;
    std::function<void(AdReportOutcome, std::exception_ptr)> Then;
  };

  void Submit(Job job);
  // Runs `op` on a pooled connection and returns its result, or rethrows what it threw.
  template <class Result, class Op>
  Result RunWith(Op op) {
    std::promise<Result> promise;
    auto future = promise.get_future();
    Submit([&](PostgresDb& db) {
      try {
        promise.set_value(op(db));
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
    });
    return future.get();
  }
  void Serve(PostgresDb& db);
  void Finished();
  void RunReports(PostgresDb& db, std::vector<AdReport> reports);

  std::vector<std::unique_ptr<PostgresDb>> _connections;
  std::mutex _mutex;
  std::condition_variable _queued;
  // Jobs and report batches taken by a thread and not yet finished, for Drain().
  int _busy = 0;
  std::condition_variable _idle;
  std::deque<Job> _queue;
  // Video reports, the bulk of the load, are committed together, many in one transaction.
  std::deque<AdReport> _reports;
  bool _stopping = false;
  std::vector<std::thread> _threads;
};

}  // namespace zorvik::server
