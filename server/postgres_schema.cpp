/*
 * Creates and upgrades the PostgreSQL store. MigratePostgresSchema opens a transaction, takes a
 * lock shared by the servers, reads the stored version and runs the steps from there to the end of
 * the list, then writes the new version and commits. DDL is transactional in PostgreSQL, so a
 * failing step leaves the old schema in place. The length of the step list is the current version,
 * so no separate number has to be raised when a step is added.
 */
#include "server/postgres_schema.h"

#include <string>
#include <vector>

namespace zorvik::server {

namespace {

// Taken for the migration, so that servers starting at once migrate one after the other.
constexpr int64_t kMigrationLock = 0x5a52564b;

// Step N brings a store from schema version N to N + 1. Steps are never edited once released;
// a change of schema is a new step.
const std::vector<std::string>& MigrationSteps() {
  // Each entry is run by one Exec call, which may hold several statements. The first entry builds
  // an empty store; the second turns yuan into whole fen, so a stored 1.05 becomes 105 and a NULL
  // amount stays NULL. A new step goes at the end, because the position in the list is the version
  // it starts from.
  static const std::vector<std::string> steps = {
      R"sql(
        CREATE TABLE players(
          id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
          guid TEXT NOT NULL UNIQUE,
          ad_coin BIGINT NOT NULL DEFAULT 0,
          ad_count BIGINT NOT NULL DEFAULT 0,
          benefit_count BIGINT NOT NULL DEFAULT 0,
          last_ad_ms BIGINT,
          open_id TEXT UNIQUE,
          user_id TEXT,
          created_ms BIGINT NOT NULL,
          bound_ms BIGINT);
        CREATE TABLE sessions(
          token TEXT PRIMARY KEY,
          player_id BIGINT NOT NULL REFERENCES players(id),
          sign_key TEXT NOT NULL,
          created_ms BIGINT NOT NULL);
        CREATE INDEX sessions_by_age ON sessions(created_ms);
        CREATE TABLE ad_reports(
          id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
          player_id BIGINT NOT NULL REFERENCES players(id),
          ad_type INTEGER NOT NULL,
          ad_info TEXT NOT NULL,
          reported_ms BIGINT NOT NULL);
        CREATE TABLE withdrawals(
          id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
          player_id BIGINT NOT NULL REFERENCES players(id),
          withdraw_id TEXT NOT NULL,
          open_id TEXT NOT NULL,
          user_id TEXT NOT NULL,
          state TEXT NOT NULL DEFAULT 'pending'
            CHECK(state IN ('pending', 'approved', 'rejected')),
          requested_ms BIGINT NOT NULL,
          settled_ms BIGINT,
          ladder TEXT,
          table_row INTEGER,
          amount_yuan DOUBLE PRECISION,
          UNIQUE(player_id, withdraw_id));
        CREATE INDEX withdrawals_by_state ON withdrawals(state);
        CREATE TABLE table_versions(
          version INTEGER PRIMARY KEY,
          update_type INTEGER NOT NULL,
          audit INTEGER NOT NULL,
          tables_json TEXT NOT NULL,
          published_ms BIGINT NOT NULL);
      )sql",
      // Amounts in whole fen, carried over from the yuan of older rows; who settled a request,
      // with a note and the payment's reference; the impression ids already reported; the
      // refused withdrawals.
      R"sql(
        ALTER TABLE withdrawals ADD COLUMN amount_fen BIGINT;
        UPDATE withdrawals SET amount_fen = round(amount_yuan * 100)::BIGINT
          WHERE amount_yuan IS NOT NULL;
        ALTER TABLE withdrawals DROP COLUMN amount_yuan;
        ALTER TABLE withdrawals ADD COLUMN settled_by TEXT;
        ALTER TABLE withdrawals ADD COLUMN settle_note TEXT;
        ALTER TABLE withdrawals ADD COLUMN payment_reference TEXT;
        CREATE TABLE ad_impressions(
          player_id BIGINT NOT NULL REFERENCES players(id),
          show_id TEXT NOT NULL,
          PRIMARY KEY(player_id, show_id));
        CREATE TABLE refused_claims(
          id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
          player_id BIGINT NOT NULL REFERENCES players(id),
          withdraw_id TEXT NOT NULL,
          ladder TEXT,
          table_row INTEGER,
          amount_fen BIGINT,
          reason TEXT NOT NULL,
          ad_count BIGINT NOT NULL,
          benefit_count BIGINT NOT NULL,
          refused_ms BIGINT NOT NULL);
      )sql",
  };
  return steps;
}

// The schema version of the store; 0 for an empty database. Throws for a database that holds
// other data or a store newer than this server.
int64_t StoredVersion(PostgresDb& db) {
  // to_regclass gives NULL for an unknown name, where a plain SELECT from the table would fail and
  // abort the transaction.
  auto marker = db.Run("SELECT to_regclass('zorvik_schema') IS NOT NULL");
  if (marker.Bool(0, 0)) {
    auto version = db.Run("SELECT version FROM zorvik_schema");
    if (version.Count() != 1) throw PostgresError("the store's schema version is missing", "");
    int64_t stored = version.Int(0, 0);
    if (stored > CurrentPostgresSchemaVersion())
      throw PostgresError("the store has schema version " + std::to_string(stored) +
                              ", newer than this server's " +
                              std::to_string(CurrentPostgresSchemaVersion()),
                          "");
    return stored;
  }
  // Without the marker table, an ordinary, partitioned or foreign table or a view in the current
  // schema means that the database serves something else. Sequences, functions and other schemas
  // are not counted.
  auto tables = db.Run(
      "SELECT count(*) FROM pg_catalog.pg_class c "
      "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'm', 'p', 'f')");
  if (tables.Int(0, 0) != 0)
    throw PostgresError("the database holds other data and is not a zorvik-server store", "");
  return 0;
}

}  // namespace

int CurrentPostgresSchemaVersion() {
  return static_cast<int>(MigrationSteps().size());
}

void MigratePostgresSchema(PostgresDb& db, StoreCreation creation) {
  PostgresTransaction transaction(db);
  // Held until the transaction ends. It comes before StoredVersion, so a server that waited reads
  // the version the other one committed and finds nothing left to do.
  db.Run("SELECT pg_advisory_xact_lock($1)", {Param(kMigrationLock)});
  int64_t version = StoredVersion(db);
  // Leaving without Commit rolls back a transaction that has only read.
  if (version == CurrentPostgresSchemaVersion()) return;
  if (version == 0 && creation == StoreCreation::ExistingOnly)
    throw PostgresError(kNoStoreHere, "");
  if (version == 0) db.Exec("CREATE TABLE zorvik_schema(version INTEGER NOT NULL)");
  // With two steps, a store at version 1 runs entry 1 alone, and an empty one runs entries 0 and
  // 1.
  for (auto step = version; step < CurrentPostgresSchemaVersion(); ++step)
    db.Exec(MigrationSteps()[static_cast<size_t>(step)]);
  // Replaces the row instead of updating it: a new store has none yet, and StoredVersion insists
  // on exactly one.
  db.Run("DELETE FROM zorvik_schema");
  db.Run("INSERT INTO zorvik_schema(version) VALUES($1)",
         {Param(int64_t{CurrentPostgresSchemaVersion()})});
  transaction.Commit();
}

}  // namespace zorvik::server
