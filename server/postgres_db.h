#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/server_metrics.h"
#include "server/store_error.h"

struct pg_conn;
struct pg_result;

namespace zorvik::server {

// Any failure of the PostgreSQL database; `SqlState` is its five-character error code.
class PostgresError : public StoreError {
 public:
  PostgresError(const std::string& what, std::string sqlState)
      : StoreError(what), SqlState(std::move(sqlState)) {}
  bool IsUniqueViolation() const { return SqlState == "23505"; }
  std::string SqlState;
};

// A batch that failed; `RolledBack` when the database undid it for certain.
class PostgresBatchError : public PostgresError {
 public:
  PostgresBatchError(const PostgresError& error, bool rolledBack)
      : PostgresError(error), RolledBack(rolledBack) {}
  bool RolledBack;
};

// The rows a statement returned.
class PostgresRows {
 public:
  explicit PostgresRows(pg_result* result);
  ~PostgresRows();
  PostgresRows(PostgresRows&& other) noexcept;
  PostgresRows(const PostgresRows&) = delete;
  PostgresRows& operator=(const PostgresRows&) = delete;
  PostgresRows& operator=(PostgresRows&&) = delete;

  int Count() const;
  // Rows changed by an INSERT, UPDATE or DELETE.
  int64_t Changed() const;
  bool IsNull(int row, int column) const;
  int64_t Int(int row, int column) const;
  double Real(int row, int column) const;
  bool Bool(int row, int column) const;
  std::string Text(int row, int column) const;

 private:
  pg_result* _result;
};

// A statement parameter, sent as text; none is NULL.
using PostgresParam = std::optional<std::string>;

// One connection; statements are prepared once per connection. Used by one thread at a time.
// A broken connection is opened again before the next statement.
class PostgresDb {
 public:
  // Throws PostgresError when the database cannot be reached.
  explicit PostgresDb(const std::string& connection);
  ~PostgresDb();
  PostgresDb(const PostgresDb&) = delete;
  PostgresDb& operator=(const PostgresDb&) = delete;

  // Runs SQL without parameters (several statements may be given).
  void Exec(const std::string& sql);
  // Runs one statement with $1... parameters.
  PostgresRows Run(const std::string& sql, const std::vector<PostgresParam>& params = {});
  // Runs one statement once per parameter list, all in one transaction sent in one round trip
  // (libpq's pipeline mode), and returns each run's rows. When one run fails, the transaction is
  // undone and a PostgresBatchError says whether the database said so (`RolledBack`) or the
  // connection broke before the outcome was known.
  std::vector<PostgresRows> RunBatch(const std::string& sql,
                                     const std::vector<std::vector<PostgresParam>>& paramLists);

 private:
  void Reconnect();
  // The name of `sql` prepared on this connection, preparing it the first time.
  const std::string& Prepared(const std::string& sql);

  std::string _connection;
  pg_conn* _conn = nullptr;
  std::unordered_map<std::string, std::string> _prepared;
};

// Commits when Commit() is called, rolls back when left without it.
class PostgresTransaction {
 public:
  explicit PostgresTransaction(PostgresDb& db, std::string_view begin = "BEGIN");
  ~PostgresTransaction();
  PostgresTransaction(const PostgresTransaction&) = delete;
  PostgresTransaction& operator=(const PostgresTransaction&) = delete;
  void Commit();

 private:
  PostgresDb& _db;
  bool _open = true;
  CommitTimer _timer;
};

PostgresParam Param(int64_t value);
PostgresParam Param(std::string_view value);
PostgresParam RealParam(double value);

}  // namespace zorvik::server
