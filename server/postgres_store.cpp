/*
 * Keeps players, sessions, ad reports, withdrawals and published tables in PostgreSQL through a
 * pool of connections, each served by its own thread. Work waits in two queues under one mutex:
 * jobs, which a thread runs one at a time, and ad reports, which a thread gathers into one
 * transaction when no job is waiting. Rules such as one settlement per request are kept by the SQL
 * itself, through unique keys, WHERE conditions and row locks, because other servers may use the
 * same database. The destructor lets the threads finish what is queued before it joins them.
 */
#include "server/postgres_store.h"

#include <algorithm>

#include "server/postgres_schema.h"

namespace zorvik::server {

namespace {

// Reports committed in one transaction at most; more would hold their players' rows longer.
constexpr size_t kReportsPerCommit = 64;

// ReadPlayer reads these by position, so a change of order or number here needs the same change
// there. The last one tells whether an open_id is set, without sending the id itself.
constexpr std::string_view kPlayerColumns =
    "id, guid, ad_coin, ad_count, benefit_count, open_id IS NOT NULL";

std::string PlayerQuery(std::string_view where) {
  return "SELECT " + std::string(kPlayerColumns) + " FROM players WHERE " + std::string(where);
}

PlayerRecord ReadPlayer(const PostgresRows& rows) {
  PlayerRecord player;
  player.Id = rows.Int(0, 0);
  player.Guid = rows.Text(0, 1);
  player.Counters = {ClampToInt(rows.Int(0, 2)), ClampToInt(rows.Int(0, 3))};
  player.BenefitCount = ClampToInt(rows.Int(0, 4));
  player.Bound = rows.Bool(0, 5);
  return player;
}

std::optional<PlayerRecord> FindPlayerWhere(PostgresDb& db, std::string_view where,
                                            PostgresParam key) {
  auto rows = db.Run(PlayerQuery(where), {std::move(key)});
  if (rows.Count() == 0) return std::nullopt;
  return ReadPlayer(rows);
}

std::optional<PlayerCounters> ReadCounters(PostgresDb& db, int64_t playerId) {
  auto rows = db.Run("SELECT ad_coin, ad_count FROM players WHERE id = $1", {Param(playerId)});
  if (rows.Count() == 0) return std::nullopt;
  return PlayerCounters{ClampToInt(rows.Int(0, 0)), ClampToInt(rows.Int(0, 1))};
}

// One statement, so one transaction on its own: the row lock of the UPDATE orders reports of one
// player from any server, and a report that waited for another sees its last_ad_ms. Reports of a
// burst reach the row with their servers' stamps slightly out of order, so one stamped a little
// before the last counted one is as much too soon as one just after it (see RecordAdReport() in
// server_store.h). An impression id is claimed first, by an insert under the unique pair of
// player and id: a second report of it, from this server or another, waits for the first one's
// transaction and then inserts nothing, so it counts nothing. Parameters: player id, ad type,
// stamp, interval, ad info, impression id (NULL for none).
constexpr const char* kAdReportSql =
    "WITH seen AS ("
    "  INSERT INTO ad_impressions(player_id, show_id) SELECT $1, $6 WHERE $6::text IS NOT NULL "
    "  ON CONFLICT DO NOTHING RETURNING 1), "
    "counted AS ("
    "  UPDATE players SET "
    "    ad_coin = ad_coin + (CASE WHEN $2 = 1 THEN 1 ELSE 0 END), "
    "    ad_count = ad_count + (CASE WHEN $2 = 1 THEN 1 ELSE 0 END), "
    "    benefit_count = benefit_count + (CASE WHEN $2 = 2 THEN 1 ELSE 0 END), "
    "    last_ad_ms = $3 "
    "  WHERE id = $1 AND (last_ad_ms IS NULL OR $3 - last_ad_ms >= $4 OR last_ad_ms - $3 >= $4) "
    "    AND ($6::text IS NULL OR EXISTS(SELECT 1 FROM seen)) "
    "  RETURNING id, ad_coin, ad_count), "
    "reported AS ("
    "  INSERT INTO ad_reports(player_id, ad_type, ad_info, reported_ms) "
    "  SELECT id, $2, $5, $3 FROM counted) "
    "SELECT (SELECT ad_coin FROM counted), (SELECT ad_count FROM counted), "
    "  $6::text IS NOT NULL AND NOT EXISTS(SELECT 1 FROM seen)";

// The order here is that of $1 to $6 in kAdReportSql. An empty impression id becomes NULL, which
// makes the statement claim nothing and skip the replay check.
std::vector<PostgresParam> AdReportParams(int64_t playerId, int syncAdType,
                                          const std::string& adInfoJson, const std::string& showId,
                                          int64_t nowMs, int64_t minIntervalMs) {
  return {Param(playerId),   Param(int64_t{syncAdType}),
          Param(nowMs),      Param(minIntervalMs),
          Param(adInfoJson), showId.empty() ? PostgresParam{} : Param(showId)};
}

// A report that counted nothing answers with the counters as they are.
AdReportOutcome AdReportOutcomeOf(PostgresDb& db, const PostgresRows& rows, int64_t playerId) {
  // The statement answers with one row even when nothing counted; its counters are then NULL,
  // since they are read from an empty `counted`.
  if (rows.Count() == 1 && !rows.IsNull(0, 0))
    return {AdReportResult::Counted,
            PlayerCounters{ClampToInt(rows.Int(0, 0)), ClampToInt(rows.Int(0, 1))}};
  // Column 2 is true when an impression id was given but its insert found it already there.
  // Otherwise the report is too soon: with an interval of 5000 and a last counted stamp of 10000,
  // stamps 12000 and 8000 both lie 2000 away and are refused, while 15000 counts.
  bool replayed = rows.Count() == 1 && rows.Bool(0, 2);
  return {replayed ? AdReportResult::Replayed : AdReportResult::TooSoon,
          ReadCounters(db, playerId).value_or(PlayerCounters{})};
}

AdReportOutcome WriteAdReport(PostgresDb& db, int64_t playerId, int syncAdType,
                              const std::string& adInfoJson, const std::string& showId,
                              int64_t nowMs, int64_t minIntervalMs) {
  auto rows = db.Run(
      kAdReportSql, AdReportParams(playerId, syncAdType, adInfoJson, showId, nowMs, minIntervalMs));
  return AdReportOutcomeOf(db, rows, playerId);
}

// Reads ladder, table_row and amount_fen from three adjacent columns starting at `firstColumn`: 8
// in ListWithdrawals, 3 in ListRefusedClaims. A NULL ladder means that no table row is named.
std::optional<WithdrawalRow> ReadRow(const PostgresRows& rows, int at, int firstColumn) {
  if (rows.IsNull(at, firstColumn)) return std::nullopt;
  return WithdrawalRow{ParseLadderName(rows.Text(at, firstColumn)),
                       ClampToInt(rows.Int(at, firstColumn + 1)), rows.Int(at, firstColumn + 2)};
}

// Whether a batch that threw was undone for certain, so that its reports may run again.
bool UndoneForCertain(const std::exception_ptr& error) {
  // Rethrowing gives access to the type inside the pointer. PostgresBatchError derives from
  // PostgresError, so its handler has to stand first, or a batch with an unknown outcome would
  // pass as undone and could be counted twice.
  try {
    std::rethrow_exception(error);
  } catch (const PostgresBatchError& batch) {
    return batch.RolledBack;
  } catch (const PostgresError&) {
    return true;  // thrown before anything was sent
  } catch (...) {
    return false;
  }
}

}  // namespace

PostgresStore::PostgresStore(const std::string& connection, int connections,
                             StoreCreation creation) {
  // The first connection migrates the schema before the others open. There is at least one
  // connection, whatever `connections` says.
  _connections.push_back(std::make_unique<PostgresDb>(connection));
  MigratePostgresSchema(*_connections.front(), creation);
  while (static_cast<int>(_connections.size()) < connections)
    _connections.push_back(std::make_unique<PostgresDb>(connection));
  // Started last: each thread holds a reference to its element of _connections, which must
  // therefore not grow or shrink while they run.
  for (auto& db : _connections) _threads.emplace_back([this, &db] { Serve(*db); });
}

PostgresStore::~PostgresStore() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex, so that a thread that has just found nothing to do cannot miss it on
    // its way to sleep.
    _stopping = true;
  }
  _queued.notify_all();
  for (auto& thread : _threads) thread.join();
}

void PostgresStore::Submit(Job job) {
  {
    std::lock_guard lock(_mutex);
    // Refused once closing has begun, since the threads may already have left and the job would
    // wait for ever.
    if (_stopping) throw PostgresError("the store is closing", "");
    _queue.push_back(std::move(job));
  }
  _queued.notify_one();
}

// The loop of one connection's thread. Jobs go first; reports are taken when no job waits, and
// those that pile up meanwhile share a commit. With 150 reports queued and one free thread, that
// makes batches of 64, 64 and 22.
void PostgresStore::Serve(PostgresDb& db) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _queued.wait(lock, [&] { return _stopping || !_queue.empty() || !_reports.empty(); });
      // Waking with both queues empty means the store is stopping. While something is queued the
      // loop goes on, so accepted work is still run.
      if (_queue.empty() && _reports.empty()) return;
      if (_queue.empty()) {
        std::vector<AdReport> reports;
        while (!_reports.empty() && reports.size() < kReportsPerCommit) {
          reports.push_back(std::move(_reports.front()));
          _reports.pop_front();
        }
        // Counted in the same locked section that takes the reports out; otherwise Drain could see
        // empty queues and no busy thread while this batch is still unwritten.
        ++_busy;
        lock.unlock();
        RunReports(db, std::move(reports));
        Finished();
        continue;
      }
      job = std::move(_queue.front());
      _queue.pop_front();
      ++_busy;
    }
    // Nothing catches here, so a job has to keep its exceptions in: one that left the thread's
    // function would end the process.
    job(db);
    // Drops what the job captured before Finished lets Drain return.
    job = nullptr;
    Finished();
  }
}

void PostgresStore::Finished() {
  {
    std::lock_guard lock(_mutex);
    --_busy;
  }
  _idle.notify_all();
}

// Waits until both queues are empty and no thread has work in hand. New work is still accepted
// meanwhile and prolongs the wait.
void PostgresStore::Drain() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [&] { return _queue.empty() && _reports.empty() && _busy == 0; });
}

// Each report's Then is called once, on this connection's thread, with either an outcome or an
// error. A lone report skips the batch; a batch that was surely undone falls through to the loop
// at the end, which runs its reports one by one with fresh stamps.
void PostgresStore::RunReports(PostgresDb& db, std::vector<AdReport> reports) {
  // Rows are locked in the order of player ids, the same in every transaction of every server,
  // so two batches never wait for each other in a circle. The stable sort keeps one player's
  // reports in the order they came.
  std::stable_sort(reports.begin(), reports.end(),
                   [](const AdReport& a, const AdReport& b) { return a.PlayerId < b.PlayerId; });
  if (reports.size() > 1) {
    std::optional<std::vector<PostgresRows>> rows;
    std::exception_ptr error;
    try {
      std::vector<std::vector<PostgresParam>> params;
      // Stamped as the batch is sent, as close as this server can get to the rows' order.
      for (const auto& report : reports)
        params.push_back(AdReportParams(report.PlayerId, report.SyncAdType, report.AdInfoJson,
                                        report.ShowId, report.Clock(), report.MinIntervalMs));
      rows = db.RunBatch(kAdReportSql, params);
    } catch (...) {
      error = std::current_exception();
    }
    if (rows) {
      for (size_t i = 0; i < reports.size(); ++i) {
        AdReportOutcome outcome;
        std::exception_ptr readError;
        try {
          // A report that counted has its answer in the row. One that did not reads the counters
          // again, and a failure of that read goes to this report alone.
          outcome = AdReportOutcomeOf(db, (*rows)[i], reports[i].PlayerId);
        } catch (...) {
          readError = std::current_exception();
        }
        reports[i].Then(outcome, readError);
      }
      return;
    }
    // A commit that failed may have been applied: running the reports again could count them
    // twice, so each is told of the failure. A report that failed undid the whole batch: each
    // runs again alone, so it fails alone.
    if (!UndoneForCertain(error)) {
      for (auto& report : reports) report.Then({}, error);
      return;
    }
  }
  for (auto& report : reports) {
    AdReportOutcome outcome;
    std::exception_ptr error;
    try {
      outcome = WriteAdReport(db, report.PlayerId, report.SyncAdType, report.AdInfoJson,
                              report.ShowId, report.Clock(), report.MinIntervalMs);
    } catch (...) {
      error = std::current_exception();
    }
    report.Then(outcome, error);
  }
}

PlayerRecord PostgresStore::FindOrCreatePlayer(std::string_view guid, int64_t nowMs) {
  return RunWith<PlayerRecord>([&](PostgresDb& db) {
    // The update sets guid to itself. With DO NOTHING an existing player would return no row; this
    // way RETURNING yields the player whether new or not, and created_ms keeps its first value.
    auto rows = db.Run(
        "INSERT INTO players(guid, created_ms) VALUES($1, $2) "
        "ON CONFLICT(guid) DO UPDATE SET guid = excluded.guid RETURNING " +
            std::string(kPlayerColumns),
        {Param(guid), Param(nowMs)});
    if (rows.Count() != 1) throw PostgresError("no player row returned", "");
    return ReadPlayer(rows);
  });
}

std::optional<PlayerRecord> PostgresStore::FindPlayer(int64_t playerId) {
  return RunWith<std::optional<PlayerRecord>>(
      [&](PostgresDb& db) { return FindPlayerWhere(db, "id = $1", Param(playerId)); });
}

std::optional<PlayerRecord> PostgresStore::FindPlayerByGuid(std::string_view guid) {
  return RunWith<std::optional<PlayerRecord>>(
      [&](PostgresDb& db) { return FindPlayerWhere(db, "guid = $1", Param(guid)); });
}

void PostgresStore::AddSession(const SessionRecord& session) {
  RunWith<bool>([&](PostgresDb& db) {
    db.Run("INSERT INTO sessions(token, player_id, sign_key, created_ms) VALUES($1, $2, $3, $4)",
           {Param(session.Token), Param(session.PlayerId), Param(session.SignKey),
            Param(session.CreatedMs)});
    return true;
  });
}

std::optional<SessionRecord> PostgresStore::FindSession(std::string_view token) {
  return RunWith<std::optional<SessionRecord>>([&](PostgresDb& db) -> std::optional<SessionRecord> {
    auto rows = db.Run("SELECT player_id, sign_key, created_ms FROM sessions WHERE token = $1",
                       {Param(token)});
    if (rows.Count() == 0) return std::nullopt;
    return SessionRecord{std::string(token), rows.Int(0, 0), rows.Text(0, 1), rows.Int(0, 2)};
  });
}

void PostgresStore::DropSessionsCreatedBefore(int64_t createdMs) {
  RunWith<bool>([&](PostgresDb& db) {
    // A session created exactly at `createdMs` stays.
    db.Run("DELETE FROM sessions WHERE created_ms < $1", {Param(createdMs)});
    return true;
  });
}

AdReportOutcome PostgresStore::RecordAdReport(int64_t playerId, int syncAdType,
                                              std::string_view adInfoJson, std::string_view showId,
                                              int64_t nowMs, int64_t minIntervalMs) {
  std::string info(adInfoJson);
  std::string show(showId);
  return RunWith<AdReportOutcome>([&](PostgresDb& db) {
    return WriteAdReport(db, playerId, syncAdType, info, show, nowMs, minIntervalMs);
  });
}

// Returns as soon as the report is queued. When the store is closing it throws instead, and `then`
// is not called.
void PostgresStore::RecordAdReportThen(
    int64_t playerId, int syncAdType, std::string adInfoJson, std::string showId, ServerClock clock,
    int64_t minIntervalMs, std::function<void(AdReportOutcome, std::exception_ptr)> then) {
  {
    std::lock_guard lock(_mutex);
    if (_stopping) throw PostgresError("the store is closing", "");
    _reports.push_back({playerId, syncAdType, std::move(adInfoJson), std::move(showId),
                        std::move(clock), minIntervalMs, std::move(then)});
  }
  _queued.notify_one();
}

BindResult PostgresStore::BindWeChat(int64_t playerId, std::string_view openId,
                                     std::string_view userId, int64_t nowMs) {
  return RunWith<BindResult>([&](PostgresDb& db) {
    // The unique open_id refuses an identity another player holds, also one bound a moment
    // ago by another server; the row lock orders two bindings of one player.
    try {
      // The condition open_id IS NULL means a binding is made once and not replaced. Changing no
      // row leaves two cases, told apart below: the player is already bound, or there is no such
      // player.
      auto bound = db.Run(
          "UPDATE players SET open_id = $2, user_id = $3, bound_ms = $4 "
          "WHERE id = $1 AND open_id IS NULL",
          {Param(playerId), Param(openId), Param(userId), Param(nowMs)});
      if (bound.Changed() == 1) return BindResult::Bound;
    } catch (const PostgresError& error) {
      if (!error.IsUniqueViolation()) throw;
      return BindResult::IdentityTaken;
    }
    auto current = db.Run("SELECT open_id FROM players WHERE id = $1", {Param(playerId)});
    if (current.Count() == 0) throw PostgresError("no such player", "");
    // Asking again for the identity already held counts as Bound, and the stored user_id and
    // bound_ms stay as they were. A bound player who asks for another one gets
    // BoundToOtherIdentity even if somebody else holds it, because the UPDATE then touches no row
    // and no unique key can clash.
    return current.Text(0, 0) == openId ? BindResult::Bound : BindResult::BoundToOtherIdentity;
  });
}

// The identity is copied from the player's row by the insert itself, so the request keeps the one
// bound at that time. An unbound player yields no row to insert.
WithdrawalOutcome PostgresStore::RequestWithdrawal(int64_t playerId, std::string_view withdrawId,
                                                   const WithdrawalRow& row, int64_t nowMs) {
  return RunWith<WithdrawalOutcome>([&](PostgresDb& db) -> WithdrawalOutcome {
    // UNIQUE(player_id, withdraw_id) makes the second request of an id record nothing, also
    // when two servers insert it at once: the later insert waits for the first to commit.
    auto recorded = db.Run(
        "INSERT INTO withdrawals(player_id, withdraw_id, open_id, user_id, requested_ms, "
        "ladder, table_row, amount_fen) "
        "SELECT id, $2, open_id, user_id, $3, $4, $5, $6 FROM players "
        "WHERE id = $1 AND open_id IS NOT NULL "
        "ON CONFLICT(player_id, withdraw_id) DO NOTHING",
        {Param(playerId), Param(withdrawId), Param(nowMs), Param(LadderName(row.Ladder)),
         Param(int64_t{row.RowId}), Param(row.AmountFen)});
    auto player = FindPlayerWhere(db, "id = $1", Param(playerId));
    if (!player) throw PostgresError("no such player", "");
    // An insert that did nothing for an existing player leaves two answers, and the Bound flag
    // chooses between them. The counters are reported as they stand: a request takes nothing from
    // them.
    if (recorded.Changed() == 1) return {WithdrawalResult::Recorded, player->Counters};
    return {player->Bound ? WithdrawalResult::Duplicate : WithdrawalResult::NotBound,
            player->Counters};
  });
}

std::vector<WithdrawalEntry> PostgresStore::ListWithdrawals(std::optional<WithdrawalState> state) {
  return RunWith<std::vector<WithdrawalEntry>>([&](PostgresDb& db) {
    // A NULL $1 lists every state; the cast gives the parameter a type, which IS NULL alone does
    // not show. The join loses no request, since player_id must refer to a player.
    auto rows = db.Run(
        "SELECT w.id, p.guid, w.withdraw_id, w.open_id, w.user_id, w.state, w.requested_ms, "
        "w.settled_ms, w.ladder, w.table_row, w.amount_fen, p.ad_count, p.benefit_count, "
        "w.settled_by, w.settle_note, w.payment_reference "
        "FROM withdrawals w JOIN players p ON p.id = w.player_id "
        "WHERE $1::text IS NULL OR w.state = $1 ORDER BY w.id",
        {state ? Param(StateName(*state)) : PostgresParam{}});
    std::vector<WithdrawalEntry> entries;
    for (int at = 0; at < rows.Count(); ++at) {
      WithdrawalEntry entry;
      entry.Id = rows.Int(at, 0);
      entry.PlayerGuid = rows.Text(at, 1);
      entry.WithdrawId = rows.Text(at, 2);
      entry.OpenId = rows.Text(at, 3);
      entry.UserId = rows.Text(at, 4);
      entry.State = ParseWithdrawalState(rows.Text(at, 5)).value_or(WithdrawalState::Pending);
      entry.RequestedMs = rows.Int(at, 6);
      if (!rows.IsNull(at, 7)) entry.SettledMs = rows.Int(at, 7);
      if (!rows.IsNull(at, 10)) entry.Row = ReadRow(rows, at, 8);
      entry.AdCount = ClampToInt(rows.Int(at, 11));
      entry.BenefitCount = ClampToInt(rows.Int(at, 12));
      entry.SettledAs = {rows.Text(at, 13), rows.Text(at, 14), rows.Text(at, 15)};
      entries.push_back(std::move(entry));
    }
    return entries;
  });
}

LedgerTotal PostgresStore::TotalOf(WithdrawalState state) {
  return RunWith<LedgerTotal>([&](PostgresDb& db) {
    // Requests without an amount are counted but add nothing: amounts of 105, 30 and NULL give 3
    // and 135. The sum over no rows is NULL, hence coalesce, and a sum of BIGINT is NUMERIC, hence
    // the cast.
    auto rows = db.Run(
        "SELECT count(*), coalesce(sum(amount_fen), 0)::BIGINT FROM withdrawals WHERE state = $1",
        {Param(StateName(state))});
    return LedgerTotal{rows.Int(0, 0), rows.Int(0, 1)};
  });
}

SettleResult PostgresStore::SettleWithdrawal(int64_t entryId, WithdrawalState outcome,
                                             const Settlement& settlement, int64_t nowMs) {
  return RunWith<SettleResult>([&](PostgresDb& db) {
    // When two operators settle one request, the later UPDATE waits for the row, then finds it no
    // longer pending and changes nothing, so the first outcome, name and reference stand.
    auto settled = db.Run(
        "UPDATE withdrawals SET state = $2, settled_ms = $3, settled_by = $4, settle_note = $5, "
        "payment_reference = $6 WHERE id = $1 AND state = 'pending'",
        {Param(entryId), Param(StateName(outcome)), Param(nowMs), Param(settlement.By),
         Param(settlement.Note), Param(settlement.PaymentReference)});
    if (settled.Changed() == 1) return SettleResult::Settled;
    auto exists = db.Run("SELECT 1 FROM withdrawals WHERE id = $1", {Param(entryId)});
    return exists.Count() == 1 ? SettleResult::AlreadySettled : SettleResult::NotFound;
  });
}

void PostgresStore::RecordRefusedClaim(int64_t playerId, std::string_view withdrawId,
                                       const std::optional<WithdrawalRow>& row,
                                       std::string_view reason, int64_t nowMs) {
  RunWith<bool>([&](PostgresDb& db) {
    // The counters are copied from the player's row, so the claim keeps them as they were when it
    // was refused. A missing player records nothing and raises no error. Without a `row` the three
    // table columns are NULL, and ReadRow turns them back into none.
    db.Run(
        "INSERT INTO refused_claims(player_id, withdraw_id, ladder, table_row, amount_fen, "
        "reason, ad_count, benefit_count, refused_ms) "
        "SELECT id, $2, $3, $4, $5, $6, ad_count, benefit_count, $7 FROM players WHERE id = $1",
        {Param(playerId), Param(withdrawId), row ? Param(LadderName(row->Ladder)) : PostgresParam{},
         row ? Param(int64_t{row->RowId}) : PostgresParam{},
         row ? Param(row->AmountFen) : PostgresParam{}, Param(reason), Param(nowMs)});
    return true;
  });
}

std::vector<RefusedClaim> PostgresStore::ListRefusedClaims() {
  return RunWith<std::vector<RefusedClaim>>([&](PostgresDb& db) {
    // The two counts here are those stored with the claim, while ListWithdrawals shows the
    // player's present ones.
    auto rows = db.Run(
        "SELECT r.id, p.guid, r.withdraw_id, r.ladder, r.table_row, r.amount_fen, r.reason, "
        "r.ad_count, r.benefit_count, r.refused_ms "
        "FROM refused_claims r JOIN players p ON p.id = r.player_id ORDER BY r.id");
    std::vector<RefusedClaim> claims;
    for (int at = 0; at < rows.Count(); ++at) {
      RefusedClaim claim;
      claim.Id = rows.Int(at, 0);
      claim.PlayerGuid = rows.Text(at, 1);
      claim.WithdrawId = rows.Text(at, 2);
      claim.Row = ReadRow(rows, at, 3);
      claim.Reason = rows.Text(at, 6);
      claim.AdCount = ClampToInt(rows.Int(at, 7));
      claim.BenefitCount = ClampToInt(rows.Int(at, 8));
      claim.RefusedMs = rows.Int(at, 9);
      claims.push_back(std::move(claim));
    }
    return claims;
  });
}

bool PostgresStore::PublishTables(int version, int updateType, int audit,
                                  std::string_view tablesJson, int64_t nowMs) {
  return RunWith<bool>([&](PostgresDb& db) {
    PostgresTransaction transaction(db);
    // Publishers on other machines wait here, so versions only ever grow.
    db.Exec("LOCK TABLE table_versions IN SHARE ROW EXCLUSIVE MODE");
    auto newest = db.Run("SELECT max(version) FROM table_versions");
    // The maximum is NULL while nothing is published, and then any version is taken. With newest
    // 7, versions 7 and 5 are refused and 9 is accepted, gaps included. Returning without Commit
    // rolls back and frees the table lock.
    if (!newest.IsNull(0, 0) && newest.Int(0, 0) >= version) return false;
    db.Run(
        "INSERT INTO table_versions(version, update_type, audit, tables_json, published_ms) "
        "VALUES($1, $2, $3, $4, $5)",
        {Param(int64_t{version}), Param(int64_t{updateType}), Param(int64_t{audit}),
         Param(tablesJson), Param(nowMs)});
    transaction.Commit();
    return true;
  });
}

void PostgresStore::Ping() {
  RunWith<bool>([](PostgresDb& db) {
    db.Run("SELECT 1");
    return true;
  });
}

std::optional<PublishedVersion> PostgresStore::NewestVersion() {
  return RunWith<std::optional<PublishedVersion>>(
      [&](PostgresDb& db) -> std::optional<PublishedVersion> {
        // tables_json is left out, so asking for the newest version does not load the tables
        // themselves; TablesJson fetches them by version.
        auto rows = db.Run(
            "SELECT version, update_type, audit FROM table_versions "
            "ORDER BY version DESC LIMIT 1");
        if (rows.Count() == 0) return std::nullopt;
        return PublishedVersion{ClampToInt(rows.Int(0, 0)), ClampToInt(rows.Int(0, 1)),
                                ClampToInt(rows.Int(0, 2))};
      });
}

std::optional<std::string> PostgresStore::TablesJson(int version) {
  return RunWith<std::optional<std::string>>([&](PostgresDb& db) -> std::optional<std::string> {
    auto rows = db.Run("SELECT tables_json FROM table_versions WHERE version = $1",
                       {Param(int64_t{version})});
    if (rows.Count() == 0) return std::nullopt;
    return rows.Text(0, 0);
  });
}

}  // namespace zorvik::server
