/*
 * Wraps one SQLite connection and turns SQLite's error codes into SqliteError. SqliteDb owns each
 * prepared statement and caches it by its SQL text; a SqliteStatement borrows one, binds and steps
 * it, and rewinds it when destroyed, ready for the next Prepare() of that text. SqliteTransaction
 * sends its own statements through the same cache. The connection is opened without SQLite's
 * mutex, so two threads must not use it at once.
 */
#include "server/sqlite_db.h"

#include <sqlite3.h>

namespace zorvik::server {

namespace {

// With a handle the text is that of the connection's latest failure, so call this before anything
// else touches the connection.
[[noreturn]] void Fail(sqlite3* db, int code, std::string_view what) {
  std::string message(what);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw SqliteError(message, code);
}

}  // namespace

SqliteStatement::~SqliteStatement() {
  // Ends a read left half way, which would otherwise keep its transaction open. Its result only
  // repeats an error Step() has already thrown.
  sqlite3_reset(_statement);
  sqlite3_clear_bindings(_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  int code = sqlite3_bind_int64(_statement, index, value);
  if (code != SQLITE_OK) Fail(sqlite3_db_handle(_statement), code, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  int code = sqlite3_bind_text64(_statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
  if (code != SQLITE_OK) Fail(sqlite3_db_handle(_statement), code, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::BindReal(int index, double value) {
  int code = sqlite3_bind_double(_statement, index, value);
  if (code != SQLITE_OK) Fail(sqlite3_db_handle(_statement), code, "bind");
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  int code = sqlite3_bind_null(_statement, index);
  if (code != SQLITE_OK) Fail(sqlite3_db_handle(_statement), code, "bind");
  return *this;
}

bool SqliteStatement::Step() {
  int code = sqlite3_step(_statement);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  sqlite3* db = sqlite3_db_handle(_statement);
  Fail(db, sqlite3_extended_errcode(db), "step");
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

int64_t SqliteStatement::Int(int column) const {
  return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::Text(int column) const {
  // Fetch the text before its length, since the fetch may convert the value and change its size.
  // NULL reads as an empty string; IsNull() tells the two apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column)));
}

double SqliteStatement::Real(int column) const {
  return sqlite3_column_double(_statement, column);
}

bool SqliteStatement::IsNull(int column) const {
  // Ask before Int(), Real() or Text() reads the column: SQLite leaves the type undefined after a
  // conversion.
  return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

SqliteDb::SqliteDb(const std::string& path, Opening opening, int busyTimeoutMs) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (opening == Opening::CreateWhenMissing) flags |= SQLITE_OPEN_CREATE;
  int code = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
  if (code != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and must be closed;
    // copy the message first.
    std::string message =
        "cannot open " + path + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
    sqlite3_close(_db);
    _db = nullptr;
    throw SqliteError(message, code);
  }
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, busyTimeoutMs);
  try {
    // The first read of the file: one that is not a database fails here, untouched.
    Exec("SELECT count(*) FROM sqlite_master");
    // In WAL mode a commit is in the operating system's hands once written, so it survives
    // the process being killed; only a power loss could undo the last commits.
    Exec("PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
  } catch (...) {
    // The destructor does not run when a constructor throws, so the handle is closed here.
    sqlite3_close(_db);
    _db = nullptr;
    throw;
  }
}

SqliteDb::~SqliteDb() {
  // Statements go first: sqlite3_close() refuses a connection that still has any.
  for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
  sqlite3_close(_db);
}

void SqliteDb::Exec(std::string_view sql) {
  std::string text(sql);
  char* error = nullptr;
  int code = sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error);
  if (code != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(code);
    sqlite3_free(error);
    throw SqliteError(message, sqlite3_extended_errcode(_db));
  }
}

SqliteStatement SqliteDb::Prepare(const std::string& sql) {
  auto found = _statements.find(sql);
  // Equal SQL shares one cursor, so an earlier SqliteStatement for this text must be gone before
  // it is prepared again.
  if (found != _statements.end()) return SqliteStatement(found->second);
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v3(_db, sql.c_str(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) Fail(_db, code, "prepare");
  _statements.emplace(sql, statement);
  return SqliteStatement(statement);
}

int64_t SqliteDb::Changes() const {
  return sqlite3_changes64(_db);
}

void SqliteDb::TrackWalFrames() {
  // The hook keeps `this`, so the object must stay at its address. It also replaces the hook
  // behind SQLite's automatic checkpoints, which then no longer follow commits.
  sqlite3_wal_hook(
      _db,
      [](void* self, sqlite3*, const char*, int frames) {
        static_cast<SqliteDb*>(self)->_walFrames = frames;
        return SQLITE_OK;
      },
      this);
}

SqliteTransaction::SqliteTransaction(SqliteDb& db, bool immediate) : _db(db) {
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not at the
  // first write after a read.
  _db.Prepare(immediate ? "BEGIN IMMEDIATE" : "BEGIN").Run();
}

SqliteTransaction::~SqliteTransaction() {
  if (!_open) return;
  try {
    _db.Prepare("ROLLBACK").Run();
  } catch (const SqliteError&) {
    // A failed statement may already have ended the transaction.
  }
}

void SqliteTransaction::Commit() {
  // When COMMIT throws, _open stays true and the destructor still tries to roll back.
  _db.Prepare("COMMIT").Run();
  _open = false;
}

bool IsConstraintViolation(const SqliteError& error) {
  // Extended codes keep the primary code in the low byte: a unique violation, 2067, masks to 19,
  // SQLITE_CONSTRAINT.
  return (error.Code & 0xff) == SQLITE_CONSTRAINT;
}

}  // namespace zorvik::server
