#include "server/store_schema.h"

#include <string>
#include <vector>

namespace zorvik::server {

namespace {

// Marks a database as a server store, so a wrong --db path is refused instead of altered.
constexpr int64_t kApplicationId = 0x5a52564b;

// Step N brings a store from schema version N to N + 1. Steps are never edited once
// released; a change of schema is a new step.
const std::vector<std::string>& MigrationSteps() {
  static const std::vector<std::string> steps = {
      R"sql(
        CREATE TABLE players(
          id INTEGER PRIMARY KEY,
          guid TEXT NOT NULL UNIQUE,
          ad_coin INTEGER NOT NULL DEFAULT 0,
          ad_count INTEGER NOT NULL DEFAULT 0,
          benefit_count INTEGER NOT NULL DEFAULT 0,
          last_ad_ms INTEGER,
          open_id TEXT UNIQUE,
          user_id TEXT,
          created_ms INTEGER NOT NULL,
          bound_ms INTEGER);
        CREATE TABLE sessions(
          token TEXT PRIMARY KEY,
          player_id INTEGER NOT NULL REFERENCES players(id),
          sign_key TEXT NOT NULL,
          created_ms INTEGER NOT NULL) WITHOUT ROWID;
        CREATE INDEX sessions_by_age ON sessions(created_ms);
        CREATE TABLE ad_reports(
          id INTEGER PRIMARY KEY,
          player_id INTEGER NOT NULL REFERENCES players(id),
          ad_type INTEGER NOT NULL,
          ad_info TEXT NOT NULL,
          reported_ms INTEGER NOT NULL);
        CREATE TABLE withdrawals(
          id INTEGER PRIMARY KEY,
          player_id INTEGER NOT NULL REFERENCES players(id),
          withdraw_id TEXT NOT NULL,
          open_id TEXT NOT NULL,
          user_id TEXT NOT NULL,
          state TEXT NOT NULL DEFAULT 'pending'
            CHECK(state IN ('pending', 'approved', 'rejected')),
          requested_ms INTEGER NOT NULL,
          settled_ms INTEGER,
          UNIQUE(player_id, withdraw_id));
        CREATE INDEX withdrawals_by_state ON withdrawals(state);
        CREATE TABLE table_versions(
          version INTEGER PRIMARY KEY,
          update_type INTEGER NOT NULL,
          audit INTEGER NOT NULL,
          tables_json TEXT NOT NULL,
          published_ms INTEGER NOT NULL);
      )sql",
      // What a withdrawal pays, from the table row its id maps to; older rows have none.
      R"sql(
        ALTER TABLE withdrawals ADD COLUMN ladder TEXT;
        ALTER TABLE withdrawals ADD COLUMN table_row INTEGER;
        ALTER TABLE withdrawals ADD COLUMN amount_yuan REAL;
      )sql",
      // Amounts in whole fen, carried over from the yuan of older rows; who settled a request,
      // with a note and the payment's reference; the impression ids already reported; the
      // refused withdrawals.
      R"sql(
        ALTER TABLE withdrawals ADD COLUMN amount_fen INTEGER;
        UPDATE withdrawals SET amount_fen = CAST(round(amount_yuan * 100) AS INTEGER)
          WHERE amount_yuan IS NOT NULL;
        ALTER TABLE withdrawals DROP COLUMN amount_yuan;
        ALTER TABLE withdrawals ADD COLUMN settled_by TEXT;
        ALTER TABLE withdrawals ADD COLUMN settle_note TEXT;
        ALTER TABLE withdrawals ADD COLUMN payment_reference TEXT;
        CREATE TABLE ad_impressions(
          player_id INTEGER NOT NULL REFERENCES players(id),
          show_id TEXT NOT NULL,
          PRIMARY KEY(player_id, show_id)) WITHOUT ROWID;
        CREATE TABLE refused_claims(
          id INTEGER PRIMARY KEY,
          player_id INTEGER NOT NULL REFERENCES players(id),
          withdraw_id TEXT NOT NULL,
          ladder TEXT,
          table_row INTEGER,
          amount_fen INTEGER,
          reason TEXT NOT NULL,
          ad_count INTEGER NOT NULL,
          benefit_count INTEGER NOT NULL,
          refused_ms INTEGER NOT NULL);
      )sql",
  };
  return steps;
}

int64_t ReadPragma(SqliteDb& db, const std::string& name) {
  auto statement = db.Prepare("PRAGMA " + name);
  return statement.Step() ? statement.Int(0) : 0;
}

// Throws unless the database is a store of a schema this server knows, or empty and allowed
// to become one.
void CheckOwnership(SqliteDb& db, int64_t version, StoreCreation creation) {
  int64_t applicationId = ReadPragma(db, "application_id");
  if (version == 0) {
    auto tables = db.Prepare("SELECT count(*) FROM sqlite_master");
    bool empty = tables.Step() && tables.Int(0) == 0;
    if (!empty && applicationId != kApplicationId)
      throw SqliteError("the database holds other data and is not a zorvik-server store", 0);
    if (empty && creation == StoreCreation::ExistingOnly) throw SqliteError(kNoStoreHere, 0);
  } else if (applicationId != kApplicationId) {
    throw SqliteError("the database is not a zorvik-server store", 0);
  }
  if (version > CurrentSchemaVersion())
    throw SqliteError("the store has schema version " + std::to_string(version) +
                          ", newer than this server's " + std::to_string(CurrentSchemaVersion()),
                      0);
}

}  // namespace

int CurrentSchemaVersion() {
  return static_cast<int>(MigrationSteps().size());
}

void MigrateSchema(SqliteDb& db, StoreCreation creation) {
  CheckOwnership(db, ReadPragma(db, "user_version"), creation);
  db.Exec("PRAGMA journal_mode=WAL");
  SqliteTransaction transaction(db);
  // Read again under the write lock: another server may have migrated in the meantime.
  int64_t version = ReadPragma(db, "user_version");
  CheckOwnership(db, version, creation);
  if (version == CurrentSchemaVersion()) return;
  for (auto step = version; step < CurrentSchemaVersion(); ++step)
    db.Exec(MigrationSteps()[static_cast<size_t>(step)]);
  db.Exec("PRAGMA application_id=" + std::to_string(kApplicationId));
  db.Exec("PRAGMA user_version=" + std::to_string(CurrentSchemaVersion()));
  transaction.Commit();
}

}  // namespace zorvik::server
