/*
 * Turns each store operation into SQL on a single SQLite file. A change travels as a callback
 * through `_writes`, which hands it the one writer connection; a query borrows a reader connection
 * from a pool and gives it back when its lease ends. The constructor migrates the schema before it
 * gives the writer away, and then starts the checkpointer, which calls back into `_writes` to
 * finish a pass. Functions that decide and then change something do both inside one callback, so
 * no other write of this store comes between the two steps.
 */
#include "server/sqlite_store.h"

#include <chrono>
#include <filesystem>

#include "server/store_schema.h"

namespace zorvik::server {

namespace {

constexpr auto kCheckpointEvery = std::chrono::milliseconds(250);
// Pages (of 4 KiB) of write-ahead log before the writer is asked to let it start over, which
// pauses the writer for the last pages and a flush.
constexpr int kWalPagesBeforeRestart = 32768;
// How long a background pass waits for the writer to finish it; an idle writer never does.
constexpr auto kWriterCheckpointWait = std::chrono::milliseconds(100);

// ReadPlayer() reads these by position, so a change of order or number has to be made in both
// places. The last expression yields 0 or 1, which tells whether the player is bound without
// handing out the identity.
constexpr std::string_view kPlayerColumns =
    "id, guid, ad_coin, ad_count, benefit_count, open_id IS NOT NULL";

// Needs a row that Step() has just made ready. It serves plain selects and the RETURNING clause of
// FindOrCreatePlayer() alike, since both use kPlayerColumns.
PlayerRecord ReadPlayer(const SqliteStatement& row) {
  PlayerRecord player;
  player.Id = row.Int(0);
  player.Guid = row.Text(1);
  player.Counters = {ClampToInt(row.Int(2)), ClampToInt(row.Int(3))};
  player.BenefitCount = ClampToInt(row.Int(4));
  player.Bound = row.Int(5) != 0;
  return player;
}

// Runs on the connection it is given, so inside a write it sees what that transaction has changed
// so far. Gives nullopt when no player has the id.
std::optional<PlayerCounters> ReadCounters(SqliteDb& db, int64_t playerId) {
  auto select = db.Prepare("SELECT ad_coin, ad_count FROM players WHERE id = ?1");
  select.Bind(1, playerId);
  if (!select.Step()) return std::nullopt;
  return PlayerCounters{ClampToInt(select.Int(0)), ClampToInt(select.Int(1))};
}

}  // namespace

// Works in three steps: note the impression, raise the counters if the interval allows it, then
// append the report. An early return leaves no row in ad_reports, so that table holds counted
// reports only. The outcome carries the player's counters in each case, so the caller need not ask
// for them again.
AdReportOutcome WriteAdReport(SqliteDb& db, int64_t playerId, int syncAdType,
                              std::string_view adInfoJson, std::string_view showId, int64_t nowMs,
                              int64_t minIntervalMs) {
  // Without a show id there is nothing to recognise a repeat by, so such a report is held back by
  // the interval alone.
  if (!showId.empty()) {
    db.Prepare(
          "INSERT INTO ad_impressions(player_id, show_id) VALUES(?1, ?2) ON CONFLICT DO NOTHING")
        .Bind(1, playerId)
        .Bind(2, showId)
        .Run();
    // The primary key is (player_id, show_id), so no changed row means this player has reported
    // the impression before. The same show id from another player is a new row. Changes() speaks
    // of the latest write, so it must be read before another one runs.
    if (db.Changes() == 0)
      return {AdReportResult::Replayed, ReadCounters(db, playerId).value_or(PlayerCounters{})};
  }
  // A comparison is 1 or 0 in SQLite, so type 1 adds one to ad_coin and ad_count, type 2 adds one
  // to benefit_count, and another type moves only last_ad_ms. With last_ad_ms 10000 and an
  // interval of 3000, a report at 12000 matches no row and one at 13000 counts. One at 7000 counts
  // too: a clock set back by the interval or more does not lock the player out until it catches
  // up.
  auto update = db.Prepare(
      "UPDATE players SET "
      "ad_coin = ad_coin + (?2 = 1), ad_count = ad_count + (?2 = 1), "
      "benefit_count = benefit_count + (?2 = 2), last_ad_ms = ?3 "
      "WHERE id = ?1 AND (last_ad_ms IS NULL OR ?3 - last_ad_ms >= ?4 OR last_ad_ms - ?3 >= ?4) "
      "RETURNING ad_coin, ad_count");
  update.Bind(1, playerId).Bind(2, syncAdType).Bind(3, nowMs).Bind(4, minIntervalMs);
  // No row comes back when the interval has not passed, and also when the id has no player; the
  // counters are then zero.
  if (!update.Step())
    return {AdReportResult::TooSoon, ReadCounters(db, playerId).value_or(PlayerCounters{})};
  // Copied out first, because the row can no longer be read once the statement moves on.
  PlayerCounters counters{ClampToInt(update.Int(0)), ClampToInt(update.Int(1))};
  // Steps past the single returned row, so the update has finished before the next statement
  // starts.
  update.Run();
  db.Prepare(
        "INSERT INTO ad_reports(player_id, ad_type, ad_info, reported_ms) "
        "VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, playerId)
      .Bind(2, syncAdType)
      .Bind(3, adInfoJson)
      .Bind(4, nowMs)
      .Run();
  return {AdReportResult::Counted, counters};
}

// A reader connection borrowed from the pool, returned to it when the lease ends.
class SqliteStore::ReaderLease {
 public:
  // Takes over the connection, so it belongs to the lease alone until the destructor puts it back.
  ReaderLease(SqliteStore& store, std::unique_ptr<SqliteDb> db)
      : _store(store), _db(std::move(db)) {}
  // Runs on exceptions too, so a failed query does not lose the connection. Statements must be
  // declared after the lease: they are then destroyed, and so reset, before another thread can
  // borrow the connection they came from.
  ~ReaderLease() {
    std::lock_guard lock(_store._readersMutex);
    _store._idleReaders.push_back(std::move(_db));
  }
  // A copy would return the connection twice. BorrowReader() can still return a lease by value,
  // because the object is built directly in the caller.
  ReaderLease(const ReaderLease&) = delete;
  ReaderLease& operator=(const ReaderLease&) = delete;
  SqliteDb& operator*() { return *_db; }
  SqliteDb* operator->() { return _db.get(); }

 private:
  // The store has to outlive its leases, since each one ends by locking the store's mutex.
  SqliteStore& _store;
  std::unique_ptr<SqliteDb> _db;
};

SqliteStore::SqliteStore(const std::string& path, StoreCreation creation) : _path(path) {
  std::error_code error;
  // Gives a missing file its own message before SQLite is involved. If the check itself fails,
  // `error` is set and the opening below decides instead.
  if (creation == StoreCreation::ExistingOnly && !std::filesystem::exists(path, error) && !error)
    throw StoreError(kNoStoreHere);
  auto writer = std::make_unique<SqliteDb>(path, creation == StoreCreation::CreateWhenMissing
                                                     ? SqliteDb::Opening::CreateWhenMissing
                                                     : SqliteDb::Opening::ExistingOnly);
  // Has to come before the writer is handed over: batched writes and readers rely on the complete
  // schema, and an exception here leaves no background work to stop.
  MigrateSchema(*writer, creation);
  _writes = std::make_unique<WriteBatcher>(std::move(writer));
  // The callback uses `_writes`, which therefore has to exist before the checkpointer does.
  _checkpointer = std::make_unique<WalCheckpointer>(
      path, kCheckpointEvery, kWalPagesBeforeRestart,
      [this](int copiedPages) { _writes->FinishCheckpoint(copiedPages, kWriterCheckpointWait); });
}

SqliteStore::~SqliteStore() {
  // Goes first because its callback calls into `_writes`, which must still be there while a pass
  // is running.
  _checkpointer.reset();
  _writes.reset();
}

void SqliteStore::Drain() {
  _writes->Drain();
}

// Reuses the connection returned last, whose statements are already prepared. The pool grows to
// the largest number of leases held at once and does not shrink while the store lives.
SqliteStore::ReaderLease SqliteStore::BorrowReader() {
  {
    std::lock_guard lock(_readersMutex);
    if (!_idleReaders.empty()) {
      auto db = std::move(_idleReaders.back());
      _idleReaders.pop_back();
      return ReaderLease(*this, std::move(db));
    }
  }
  // Opened after the lock is released, so a slow opening does not hold up threads that return or
  // borrow other connections. The constructor has already made the file, so a reader never needs
  // to create one.
  return ReaderLease(*this, std::make_unique<SqliteDb>(_path, SqliteDb::Opening::ExistingOnly));
}

PlayerRecord SqliteStore::FindOrCreatePlayer(std::string_view guid, int64_t nowMs) {
  return _writes->RunWith<PlayerRecord>([&](SqliteDb& db) {
    // The update sets guid to the value it already has. DO NOTHING would return no row for a known
    // guid, while this returns the existing one with its id, counters and created_ms unchanged.
    auto insert = db.Prepare(
        "INSERT INTO players(guid, created_ms) VALUES(?1, ?2) "
        "ON CONFLICT(guid) DO UPDATE SET guid = excluded.guid RETURNING " +
        std::string(kPlayerColumns));
    insert.Bind(1, guid).Bind(2, nowMs);
    if (!insert.Step()) throw SqliteError("no player row returned", 0);
    PlayerRecord player = ReadPlayer(insert);
    insert.Run();
    return player;
  });
}

std::optional<PlayerRecord> SqliteStore::FindPlayer(int64_t playerId) {
  auto db = BorrowReader();
  auto select =
      db->Prepare("SELECT " + std::string(kPlayerColumns) + " FROM players WHERE id = ?1");
  select.Bind(1, playerId);
  if (!select.Step()) return std::nullopt;
  return ReadPlayer(select);
}

std::optional<PlayerRecord> SqliteStore::FindPlayerByGuid(std::string_view guid) {
  auto db = BorrowReader();
  auto select =
      db->Prepare("SELECT " + std::string(kPlayerColumns) + " FROM players WHERE guid = ?1");
  select.Bind(1, guid);
  if (!select.Step()) return std::nullopt;
  return ReadPlayer(select);
}

// The token is the primary key, so a token already in use makes the insert fail instead of
// replacing the other session.
void SqliteStore::AddSession(const SessionRecord& session) {
  _writes->Run([&](SqliteDb& db) {
    db.Prepare(
          "INSERT INTO sessions(token, player_id, sign_key, created_ms) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, session.Token)
        .Bind(2, session.PlayerId)
        .Bind(3, session.SignKey)
        .Bind(4, session.CreatedMs)
        .Run();
  });
}

// Age is not checked here: a session is found until DropSessionsCreatedBefore() deletes it.
std::optional<SessionRecord> SqliteStore::FindSession(std::string_view token) {
  auto db = BorrowReader();
  auto select =
      db->Prepare("SELECT player_id, sign_key, created_ms FROM sessions WHERE token = ?1");
  select.Bind(1, token);
  if (!select.Step()) return std::nullopt;
  return SessionRecord{std::string(token), select.Int(0), select.Text(1), select.Int(2)};
}

// The bound is exclusive: a session created exactly at `createdMs` stays.
void SqliteStore::DropSessionsCreatedBefore(int64_t createdMs) {
  _writes->Run([&](SqliteDb& db) {
    db.Prepare("DELETE FROM sessions WHERE created_ms < ?1").Bind(1, createdMs).Run();
  });
}

// Waits for the outcome, so the callback may refer to the caller's arguments; RecordAdReportThen()
// does not wait and has to own its copies.
AdReportOutcome SqliteStore::RecordAdReport(int64_t playerId, int syncAdType,
                                            std::string_view adInfoJson, std::string_view showId,
                                            int64_t nowMs, int64_t minIntervalMs) {
  return _writes->RunWith<AdReportOutcome>([&](SqliteDb& db) {
    return WriteAdReport(db, playerId, syncAdType, adInfoJson, showId, nowMs, minIntervalMs);
  });
}

// The strings and the clock are moved into the job, because it may run after this call has
// returned. The outcome or the exception goes to `then`.
void SqliteStore::RecordAdReportThen(
    int64_t playerId, int syncAdType, std::string adInfoJson, std::string showId, ServerClock clock,
    int64_t minIntervalMs, std::function<void(AdReportOutcome, std::exception_ptr)> then) {
  // Stamped on the writer thread: two reports of one player that two threads took at once
  // reach the store in the order they are stamped.
  _writes->SubmitWith<AdReportOutcome>(
      [=, adInfoJson = std::move(adInfoJson), showId = std::move(showId),
       clock = std::move(clock)](SqliteDb& db) {
        return WriteAdReport(db, playerId, syncAdType, adInfoJson, showId, clock(), minIntervalMs);
      },
      std::move(then));
}

// Looks at the player's own binding first, then at who holds the identity, and writes only when
// both are free. An existing binding is never replaced.
BindResult SqliteStore::BindWeChat(int64_t playerId, std::string_view openId,
                                   std::string_view userId, int64_t nowMs) {
  return _writes->RunWith<BindResult>([&](SqliteDb& db) {
    auto current = db.Prepare("SELECT open_id FROM players WHERE id = ?1");
    current.Bind(1, playerId);
    if (!current.Step()) throw SqliteError("no such player", 0);
    // Binding the same identity again answers Bound but leaves user_id and bound_ms as they were,
    // so a repeated request does no harm.
    if (!current.IsNull(0))
      return current.Text(0) == openId ? BindResult::Bound : BindResult::BoundToOtherIdentity;
    auto owner = db.Prepare("SELECT 1 FROM players WHERE open_id = ?1");
    owner.Bind(1, openId);
    // open_id is UNIQUE, so the update would fail here; asking first turns that into an ordinary
    // answer.
    if (owner.Step()) return BindResult::IdentityTaken;
    db.Prepare("UPDATE players SET open_id = ?2, user_id = ?3, bound_ms = ?4 WHERE id = ?1")
        .Bind(1, playerId)
        .Bind(2, openId)
        .Bind(3, userId)
        .Bind(4, nowMs)
        .Run();
    return BindResult::Bound;
  });
}

// The identity is copied from the player's row into the request by the same statement that checks
// it is set, so a request keeps the identity it was made with.
WithdrawalOutcome SqliteStore::RequestWithdrawal(int64_t playerId, std::string_view withdrawId,
                                                 const WithdrawalRow& row, int64_t nowMs) {
  return _writes->RunWith<WithdrawalOutcome>([&](SqliteDb& db) -> WithdrawalOutcome {
    auto counters = ReadCounters(db, playerId);
    if (!counters) throw SqliteError("no such player", 0);
    // UNIQUE(player_id, withdraw_id) makes the second request of an id record nothing.
    db.Prepare(
          "INSERT INTO withdrawals(player_id, withdraw_id, open_id, user_id, requested_ms, "
          "ladder, table_row, amount_fen) "
          "SELECT id, ?2, open_id, user_id, ?3, ?4, ?5, ?6 FROM players "
          "WHERE id = ?1 AND open_id IS NOT NULL "
          "ON CONFLICT(player_id, withdraw_id) DO NOTHING")
        .Bind(1, playerId)
        .Bind(2, withdrawId)
        .Bind(3, nowMs)
        .Bind(4, LadderName(row.Ladder))
        .Bind(5, row.RowId)
        .Bind(6, row.AmountFen)
        .Run();
    // Nothing is inserted either for an unbound player, whose select yields no row, or for a
    // repeated id, which hits the unique key. The query below tells the two apart.
    if (db.Changes() == 1) return {WithdrawalResult::Recorded, *counters};
    auto bound = db.Prepare("SELECT open_id IS NOT NULL FROM players WHERE id = ?1");
    bound.Bind(1, playerId);
    bool isBound = bound.Step() && bound.Int(0) != 0;
    return {isBound ? WithdrawalResult::Duplicate : WithdrawalResult::NotBound, *counters};
  });
}

// A null first parameter switches the filter off, so one cached statement serves both the full
// list and the list of one state.
std::vector<WithdrawalEntry> SqliteStore::ListWithdrawals(std::optional<WithdrawalState> state) {
  auto db = BorrowReader();
  auto select = db->Prepare(
      "SELECT w.id, p.guid, w.withdraw_id, w.open_id, w.user_id, w.state, w.requested_ms, "
      "w.settled_ms, w.ladder, w.table_row, w.amount_fen, p.ad_count, p.benefit_count, "
      "w.settled_by, w.settle_note, w.payment_reference "
      "FROM withdrawals w JOIN players p ON p.id = w.player_id "
      "WHERE ?1 IS NULL OR w.state = ?1 ORDER BY w.id");
  if (state)
    select.Bind(1, StateName(*state));
  else
    select.BindNull(1);
  std::vector<WithdrawalEntry> entries;
  while (select.Step()) {
    WithdrawalEntry entry;
    entry.Id = select.Int(0);
    entry.PlayerGuid = select.Text(1);
    entry.WithdrawId = select.Text(2);
    entry.OpenId = select.Text(3);
    entry.UserId = select.Text(4);
    // The table's CHECK admits three state names; a text the parser does not know would be listed
    // as pending.
    entry.State = ParseWithdrawalState(select.Text(5)).value_or(WithdrawalState::Pending);
    entry.RequestedMs = select.Int(6);
    if (!select.IsNull(7)) entry.SettledMs = select.Int(7);
    // Requests from before the amounts were stored have null here, and their entry is left without
    // a row.
    if (!select.IsNull(10)) {
      WithdrawalRow row;
      row.Ladder = ParseLadderName(select.Text(8));
      row.RowId = ClampToInt(select.Int(9));
      row.AmountFen = select.Int(10);
      entry.Row = row;
    }
    // These are the player's counters at the time of listing, not at the time of the request.
    entry.AdCount = ClampToInt(select.Int(11));
    entry.BenefitCount = ClampToInt(select.Int(12));
    entry.SettledAs = {select.Text(13), select.Text(14), select.Text(15)};
    entries.push_back(std::move(entry));
  }
  return entries;
}

// sum() skips null amounts and is null itself when no row matches, hence the coalesce. Requests of
// 30, null and 500 fen give a count of 3 and a total of 530.
LedgerTotal SqliteStore::TotalOf(WithdrawalState state) {
  auto db = BorrowReader();
  auto select = db->Prepare(
      "SELECT count(*), coalesce(sum(amount_fen), 0) FROM withdrawals WHERE state = ?1");
  select.Bind(1, StateName(state));
  if (!select.Step()) return {};
  return {select.Int(0), select.Int(1)};
}

// The condition on 'pending' lets a request be settled once; a later call changes nothing and
// keeps the first outcome, note and payment reference.
SettleResult SqliteStore::SettleWithdrawal(int64_t entryId, WithdrawalState outcome,
                                           const Settlement& settlement, int64_t nowMs) {
  return _writes->RunWith<SettleResult>([&](SqliteDb& db) {
    db.Prepare(
          "UPDATE withdrawals SET state = ?2, settled_ms = ?3, settled_by = ?4, "
          "settle_note = ?5, payment_reference = ?6 "
          "WHERE id = ?1 AND state = 'pending'")
        .Bind(1, entryId)
        .Bind(2, StateName(outcome))
        .Bind(3, nowMs)
        .Bind(4, settlement.By)
        .Bind(5, settlement.Note)
        .Bind(6, settlement.PaymentReference)
        .Run();
    if (db.Changes() == 1) return SettleResult::Settled;
    // Reached when no row changed: the entry either has been settled already or does not exist.
    auto exists = db.Prepare("SELECT 1 FROM withdrawals WHERE id = ?1");
    exists.Bind(1, entryId);
    return exists.Step() ? SettleResult::AlreadySettled : SettleResult::NotFound;
  });
}

// Copies the player's counters into the claim, so it shows them as they stood at the refusal. Each
// refusal adds a row, even for a withdraw id refused before; an unknown player adds none.
void SqliteStore::RecordRefusedClaim(int64_t playerId, std::string_view withdrawId,
                                     const std::optional<WithdrawalRow>& row,
                                     std::string_view reason, int64_t nowMs) {
  _writes->Run([&](SqliteDb& db) {
    auto insert = db.Prepare(
        "INSERT INTO refused_claims(player_id, withdraw_id, ladder, table_row, amount_fen, reason, "
        "ad_count, benefit_count, refused_ms) "
        "SELECT id, ?2, ?3, ?4, ?5, ?6, ad_count, benefit_count, ?7 FROM players WHERE id = ?1");
    insert.Bind(1, playerId).Bind(2, withdrawId).Bind(6, reason).Bind(7, nowMs);
    // The three columns are filled together or left null together, which lets ListRefusedClaims()
    // test the ladder alone.
    if (row)
      insert.Bind(3, LadderName(row->Ladder)).Bind(4, row->RowId).Bind(5, row->AmountFen);
    else
      insert.BindNull(3).BindNull(4).BindNull(5);
    insert.Run();
  });
}

std::vector<RefusedClaim> SqliteStore::ListRefusedClaims() {
  auto db = BorrowReader();
  auto select = db->Prepare(
      "SELECT r.id, p.guid, r.withdraw_id, r.ladder, r.table_row, r.amount_fen, r.reason, "
      "r.ad_count, r.benefit_count, r.refused_ms "
      "FROM refused_claims r JOIN players p ON p.id = r.player_id ORDER BY r.id");
  std::vector<RefusedClaim> claims;
  while (select.Step()) {
    RefusedClaim claim;
    claim.Id = select.Int(0);
    claim.PlayerGuid = select.Text(1);
    claim.WithdrawId = select.Text(2);
    if (!select.IsNull(3))
      claim.Row =
          WithdrawalRow{ParseLadderName(select.Text(3)), ClampToInt(select.Int(4)), select.Int(5)};
    claim.Reason = select.Text(6);
    claim.AdCount = ClampToInt(select.Int(7));
    claim.BenefitCount = ClampToInt(select.Int(8));
    claim.RefusedMs = select.Int(9);
    claims.push_back(std::move(claim));
  }
  return claims;
}

// Versions can only rise. With 7 as the newest, 7 and 6 are refused and 8 is stored.
bool SqliteStore::PublishTables(int version, int updateType, int audit, std::string_view tablesJson,
                                int64_t nowMs) {
  return _writes->RunWith<bool>([&](SqliteDb& db) {
    auto newest = db.Prepare("SELECT max(version) FROM table_versions");
    // max() over an empty table still returns one row, holding null, so the null test is what lets
    // the first version in.
    if (newest.Step() && !newest.IsNull(0) && newest.Int(0) >= version) return false;
    db.Prepare(
          "INSERT INTO table_versions(version, update_type, audit, tables_json, published_ms) "
          "VALUES(?1, ?2, ?3, ?4, ?5)")
        .Bind(1, version)
        .Bind(2, updateType)
        .Bind(3, audit)
        .Bind(4, tablesJson)
        .Bind(5, nowMs)
        .Run();
    return true;
  });
}

// Leaves the tables' JSON out, so asking for the newest version does not load it; TablesJson()
// fetches it by version.
std::optional<PublishedVersion> SqliteStore::NewestVersion() {
  auto db = BorrowReader();
  auto select = db->Prepare(
      "SELECT version, update_type, audit FROM table_versions ORDER BY version DESC LIMIT 1");
  if (!select.Step()) return std::nullopt;
  return PublishedVersion{ClampToInt(select.Int(0)), ClampToInt(select.Int(1)),
                          ClampToInt(select.Int(2))};
}

// The count is ignored. Running the query makes SQLite read the database itself, which borrowing a
// pooled connection alone would not do.
void SqliteStore::Ping() {
  auto db = BorrowReader();
  db->Prepare("SELECT count(*) FROM sqlite_master").Step();
}

std::optional<std::string> SqliteStore::TablesJson(int version) {
  auto db = BorrowReader();
  auto select = db->Prepare("SELECT tables_json FROM table_versions WHERE version = ?1");
  select.Bind(1, version);
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

}  // namespace zorvik::server
