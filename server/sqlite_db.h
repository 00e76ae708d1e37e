#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/store_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zorvik::server {

// Any failure of the SQLite database.
class SqliteError : public StoreError {
 public:
  SqliteError(const std::string& what, int code) : StoreError(what), Code(code) {}
  int Code;
};

// A prepared statement borrowed from its connection's cache; reset when the borrow ends.
class SqliteStatement {
 public:
  explicit SqliteStatement(sqlite3_stmt* statement) : _statement(statement) {}
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, std::string_view value);
  SqliteStatement& BindReal(int index, double value);
  SqliteStatement& BindNull(int index);

  // True when a row is ready to read, false when the statement has finished.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  int64_t Int(int column) const;
  std::string Text(int column) const;
  double Real(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3_stmt* _statement;
};

// One connection with a busy time-out, caching its prepared statements. A connection is used
// by one thread at a time.
class SqliteDb {
 public:
  enum class Opening { CreateWhenMissing, ExistingOnly };
  // Throws SqliteError when the file cannot be opened or is not a database.
  explicit SqliteDb(const std::string& path, Opening opening = Opening::CreateWhenMissing,
                    int busyTimeoutMs = 5000);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  void Exec(std::string_view sql);
  SqliteStatement Prepare(const std::string& sql);
  int64_t Changes() const;
  // From then on WalFrames() is the length of the write-ahead log in pages after the last
  // commit of this connection. It replaces the automatic checkpoints of the connection.
  void TrackWalFrames();
  int WalFrames() const { return _walFrames; }

 private:
  sqlite3* _db = nullptr;
  int _walFrames = 0;
  std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
};

// Commits when Commit() is called, rolls back when left without it.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDb& db, bool immediate = true);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteDb& _db;
  bool _open = true;
};

bool IsConstraintViolation(const SqliteError& error);

}  // namespace zorvik::server
