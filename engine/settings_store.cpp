/*
 * Keeps settings in one SQLite table through four statements that are prepared once when the store
 * opens and reused by every call. Open and InMemory both go through OpenAt, which hands out a
 * store only after the table exists and all statements are ready, so the other methods use them
 * unchecked. Reads and writes take the lock, borrow a statement through StatementUse, bind, step,
 * and leave it reset for the next caller. Failed writes are logged and return false, while a
 * failed lookup looks like an absent key.
 */
#include "engine/settings_store.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/log.h"

namespace zorvik::engine {

namespace {

// Resets a prepared statement when a call is done with it, whichever way the call leaves.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    // Without the reset, a SELECT stopped at its row would keep its read transaction open.
    // Clearing the bindings drops pointers to text that belongs to the caller.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* operator*() const { return _statement; }

 private:
  sqlite3_stmt* _statement;
};

// Not copied: every statement is reset, and its bindings cleared, before the call returns.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its size, since sqlite3_column_bytes then reports the length of
  // that UTF-8 form. Using the length keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int bytes = sqlite3_column_bytes(statement, column);
  return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(bytes));
}

}  // namespace

// Null until prepared, so the destructor can finalize all four even when Prepare stopped part-way:
// finalizing null does nothing.
struct SettingsStore::Statements {
  sqlite3_stmt* Get = nullptr;
  sqlite3_stmt* Put = nullptr;
  sqlite3_stmt* Delete = nullptr;
  sqlite3_stmt* Keys = nullptr;
};

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    Log::Error("settings: cannot create the folder of " + file.string() + ": " + error.message());
    return nullptr;
  }
  return OpenAt(file.string(), file.string());
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return OpenAt(":memory:", "memory");
}

std::unique_ptr<SettingsStore> SettingsStore::OpenAt(const std::string& location,
                                                     const std::string& shown) {
  std::unique_ptr<SettingsStore> store(new SettingsStore);
  store->_location = shown;
  int opened = sqlite3_open_v2(location.c_str(), &store->_db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite normally provides a handle even when opening fails. The message is read from it here,
  // before the returning store's destructor closes it.
  if (opened != SQLITE_OK) {
    store->LogFailure("open", "");
    return nullptr;
  }
  // Set before the first statement, so that setup too waits up to 2 seconds for a lock held by
  // another connection.
  sqlite3_busy_timeout(store->_db, 2000);
  // WAL keeps every commit whole across a kill; NORMAL sync is enough for that in WAL mode.
  // A file that is not a database fails at the first statement here and is left untouched.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);";
  // Prepare comes second because SQLite compiles a statement only against a table that already
  // exists.
  if (sqlite3_exec(store->_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !store->Prepare()) {
    store->LogFailure("open", "");
    return nullptr;
  }
  return store;
}

bool SettingsStore::Prepare() {
  _statements = std::make_unique<Statements>();
  auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
           SQLITE_OK;
  };
  return prepare("SELECT value FROM settings WHERE key = ?1", &_statements->Get) &&
         prepare(
             "INSERT INTO settings(key, value) VALUES(?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             &_statements->Put) &&
         prepare("DELETE FROM settings WHERE key = ?1", &_statements->Delete) &&
         prepare("SELECT key FROM settings ORDER BY key", &_statements->Keys);
}

SettingsStore::~SettingsStore() {
  // Uninstalls first, so that Prefs no longer points here while the store is taken down.
  // Statements go before the connection, because sqlite3_close refuses to close one that still has
  // any.
  Prefs::Forget(this);
  if (_statements) {
    sqlite3_finalize(_statements->Get);
    sqlite3_finalize(_statements->Put);
    sqlite3_finalize(_statements->Delete);
    sqlite3_finalize(_statements->Keys);
  }
  sqlite3_close(_db);
}

// Reports the connection's latest error, so call it before any other SQLite call, and with the
// lock held once the store is shared. A failed write reads: settings: write of key "volume" failed
// in memory: followed by SQLite's message.
void SettingsStore::LogFailure(std::string_view what, std::string_view key) const {
  std::string text = "settings: " + std::string(what);
  if (!key.empty()) text += " of key \"" + std::string(key) + "\"";
  text += " failed in " + _location + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
  Log::Error(text);
}

bool SettingsStore::HasKey(std::string_view key) const {
  std::lock_guard guard(_lock);
  // Declared after the guard and so destroyed before it: the statement is reset while the lock is
  // still held. The other methods rely on the same order.
  StatementUse get(_statements->Get);
  return BindText(*get, 1, key) && sqlite3_step(*get) == SQLITE_ROW;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard guard(_lock);
  StatementUse get(_statements->Get);
  // The type is checked because SQLite would otherwise convert: a stored integer 5 would come back
  // as "5" instead of the fallback.
  if (!BindText(*get, 1, key) || sqlite3_step(*get) != SQLITE_ROW ||
      sqlite3_column_type(*get, 0) != SQLITE_TEXT)
    return std::string(fallback);
  return ColumnText(*get, 0);
}

int64_t SettingsStore::GetInt(std::string_view key, int64_t fallback) const {
  std::lock_guard guard(_lock);
  StatementUse get(_statements->Get);
  // The value column has no declared type, so "12" saved by SetString stays TEXT and gives the
  // fallback here.
  if (!BindText(*get, 1, key) || sqlite3_step(*get) != SQLITE_ROW ||
      sqlite3_column_type(*get, 0) != SQLITE_INTEGER)
    return fallback;
  return sqlite3_column_int64(*get, 0);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard guard(_lock);
  StatementUse put(_statements->Put);
  if (BindText(*put, 1, key) && BindText(*put, 2, value) && sqlite3_step(*put) == SQLITE_DONE)
    return true;
  LogFailure("write", key);
  return false;
}

bool SettingsStore::SetInt(std::string_view key, int64_t value) {
  std::lock_guard guard(_lock);
  StatementUse put(_statements->Put);
  // Replaces the type along with the value: after this, GetString on the key returns its fallback.
  if (BindText(*put, 1, key) && sqlite3_bind_int64(*put, 2, value) == SQLITE_OK &&
      sqlite3_step(*put) == SQLITE_DONE)
    return true;
  LogFailure("write", key);
  return false;
}

bool SettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard guard(_lock);
  StatementUse remove(_statements->Delete);
  // Deleting an absent key also ends in SQLITE_DONE, so it counts as success.
  if (BindText(*remove, 1, key) && sqlite3_step(*remove) == SQLITE_DONE) return true;
  LogFailure("delete", key);
  return false;
}

std::vector<std::string> SettingsStore::Keys() const {
  std::lock_guard guard(_lock);
  StatementUse keys(_statements->Keys);
  std::vector<std::string> found;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(*keys)) == SQLITE_ROW) found.push_back(ColumnText(*keys, 0));
  // Anything but SQLITE_DONE means the listing broke off; the keys read until then are still
  // returned.
  if (step != SQLITE_DONE) LogFailure("listing", "");
  return found;
}

}  // namespace zorvik::engine
