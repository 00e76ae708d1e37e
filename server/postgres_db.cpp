/*
 * Wraps libpq's C calls in a connection, its result rows and a transaction, and turns failures
 * into PostgresError. A statement given to Run passes a reconnect check, is prepared under a short
 * name on its first use and gets its parameters as text; Checked lets a good result through to
 * PostgresRows, which then owns it. RunBatch sends many runs of one statement in a single
 * transaction, and PostgresTransaction spans several calls on the same connection. Prepared names
 * belong to one server session, so they are forgotten on reconnect.
 */
#include "server/postgres_db.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>

namespace zorvik::server {

namespace {

std::string ConnectionError(pg_conn* conn) {
  std::string message = conn ? PQerrorMessage(conn) : "out of memory";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

// Throws unless `result` finished well; frees it when throwing.
pg_result* Checked(pg_result* result, pg_conn* conn) {
  // A null result, which libpq gives when it is out of memory or could not send the command,
  // counts as a fatal error, and the text then comes from the connection.
  auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  std::string state;
  std::string message;
  if (result) {
    // Errors made by libpq itself carry no SQLSTATE, so the code may be null and the state stays
    // empty. Both texts are copied before PQclear frees them.
    const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    state = code ? code : "";
    message = PQresultErrorMessage(result);
    PQclear(result);
  }
  if (message.empty()) message = ConnectionError(conn);
  while (!message.empty() && message.back() == '\n') message.pop_back();
  throw PostgresError(message, state);
}

}  // namespace

PostgresRows::PostgresRows(pg_result* result) : _result(result) {}
PostgresRows::~PostgresRows() {
  if (_result) PQclear(_result);
}
PostgresRows::PostgresRows(PostgresRows&& other) noexcept : _result(other._result) {
  other._result = nullptr;
}

int PostgresRows::Count() const {
  return PQntuples(_result);
}

int64_t PostgresRows::Changed() const {
  const char* text = PQcmdTuples(_result);
  // PQcmdTuples gives an empty text for a statement that counts no rows; nothing is parsed then
  // and the 0 stays.
  int64_t changed = 0;
  std::from_chars(text, text + std::char_traits<char>::length(text), changed);
  return changed;
}

bool PostgresRows::IsNull(int row, int column) const {
  return PQgetisnull(_result, row, column) != 0;
}

// A NULL comes from libpq as an empty text, so it reads as 0 here, as false in Bool and as "" in
// Text; callers that must tell the difference ask IsNull.
int64_t PostgresRows::Int(int row, int column) const {
  const char* text = PQgetvalue(_result, row, column);
  int64_t value = 0;
  std::from_chars(text, text + PQgetlength(_result, row, column), value);
  return value;
}

double PostgresRows::Real(int row, int column) const {
  const char* text = PQgetvalue(_result, row, column);
  double value = 0;
  std::from_chars(text, text + PQgetlength(_result, row, column), value);
  return value;
}

bool PostgresRows::Bool(int row, int column) const {
  return PQgetvalue(_result, row, column)[0] == 't';
}

std::string PostgresRows::Text(int row, int column) const {
  return std::string(PQgetvalue(_result, row, column),
                     static_cast<size_t>(PQgetlength(_result, row, column)));
}

PostgresDb::PostgresDb(const std::string& connection) : _connection(connection) {
  Reconnect();
}

PostgresDb::~PostgresDb() {
  if (_conn) PQfinish(_conn);
}

void PostgresDb::Reconnect() {
  if (_conn) PQfinish(_conn);
  _prepared.clear();
  _conn = PQconnectdb(_connection.c_str());
  if (PQstatus(_conn) != CONNECTION_OK) {
    // libpq's message names host and port but never the password.
    std::string message = ConnectionError(_conn);
    PQfinish(_conn);
    // The null pointer makes the next statement connect again instead of using a finished
    // connection.
    _conn = nullptr;
    throw PostgresError("cannot connect to PostgreSQL: " + message, "08001");
  }
  // Warnings ("relation already exists, skipping") are the server's business, not the log's.
  PQsetNoticeProcessor(
      _conn, [](void*, const char*) {}, nullptr);
  PQclear(Checked(PQexec(_conn, "SET client_encoding = 'UTF8'"), _conn));
}

void PostgresDb::Exec(const std::string& sql) {
  if (!_conn || PQstatus(_conn) != CONNECTION_OK) Reconnect();
  PQclear(Checked(PQexec(_conn, sql.c_str()), _conn));
}

const std::string& PostgresDb::Prepared(const std::string& sql) {
  auto prepared = _prepared.find(sql);
  if (prepared == _prepared.end()) {
    // Names count up with the map: s0, s1, s2. The entry is added after the server has accepted
    // the statement, so a failed one is prepared anew next time. No parameter types are given, so
    // the server infers them from the SQL.
    std::string name = "s" + std::to_string(_prepared.size());
    PQclear(Checked(PQprepare(_conn, name.c_str(), sql.c_str(), 0, nullptr), _conn));
    prepared = _prepared.emplace(sql, std::move(name)).first;
  }
  return prepared->second;
}

namespace {

// Parameter values as libpq takes them; the strings stay owned by `params`.
struct ParamValues {
  explicit ParamValues(const std::vector<PostgresParam>& params) {
    for (const auto& param : params) {
      // Text travels NUL-terminated: a NUL would cut it short and make two values one.
      if (param && param->find('\0') != std::string::npos)
        throw PostgresError("a text value holds a NUL byte", "22021");
      // A null pointer is SQL NULL, while an empty string stays an empty text.
      Values.push_back(param ? param->data() : nullptr);
      Lengths.push_back(param ? static_cast<int>(param->size()) : 0);
    }
  }
  int Count() const { return static_cast<int>(Values.size()); }
  std::vector<const char*> Values;
  std::vector<int> Lengths;
};

}  // namespace

PostgresRows PostgresDb::Run(const std::string& sql, const std::vector<PostgresParam>& params) {
  if (!_conn || PQstatus(_conn) != CONNECTION_OK) Reconnect();
  const std::string& name = Prepared(sql);
  ParamValues values(params);
  return PostgresRows(
      Checked(PQexecPrepared(_conn, name.c_str(), values.Count(), values.Values.data(),
                             values.Lengths.data(), nullptr, 0),
              _conn));
}

std::vector<PostgresRows> PostgresDb::RunBatch(
    const std::string& sql, const std::vector<std::vector<PostgresParam>>& paramLists) {
  if (!_conn || PQstatus(_conn) != CONNECTION_OK) Reconnect();
  CommitTimer timer;
  const std::string name = Prepared(sql);
  std::vector<ParamValues> values;
  // A value with a NUL byte throws here, before pipeline mode begins, as a plain PostgresError.
  for (const auto& params : paramLists) values.emplace_back(params);
  if (PQenterPipelineMode(_conn) != 1)
    throw PostgresBatchError(PostgresError(ConnectionError(_conn), ""), true);
  // Whatever happens below, the connection leaves pipeline mode with nothing left to read, or
  // is closed (which undoes an unfinished transaction) and opened again before its next use.
  struct Leave {
    pg_conn*& Conn;
    ~Leave() {
      if (PQpipelineStatus(Conn) != PQ_PIPELINE_OFF && PQexitPipelineMode(Conn) != 1) {
        PQfinish(Conn);
        Conn = nullptr;
      }
    }
  } leave{_conn};
  // Once the sync may have reached the server, a lost connection leaves the commit unknown, hence
  // `RolledBack` false.
  auto broken = [&] {
    return PostgresBatchError(PostgresError(ConnectionError(_conn), "08006"), false);
  };
  for (const auto& value : values) {
    // Nothing is committed before the sync below.
    if (PQsendQueryPrepared(_conn, name.c_str(), value.Count(), value.Values.data(),
                            value.Lengths.data(), nullptr, 0) != 1)
      throw PostgresBatchError(PostgresError(ConnectionError(_conn), ""), true);
  }
  // The statements between two syncs are one transaction, committed at the sync.
  if (PQpipelineSync(_conn) != 1) throw broken();
  std::vector<PostgresRows> rows;
  std::optional<PostgresError> failed;
  for (size_t i = 0; i < values.size(); ++i) {
    pg_result* result = PQgetResult(_conn);
    if (!result) throw broken();
    auto status = PQresultStatus(result);
    // After one run fails, the server skips the later ones up to the sync and answers them with
    // this status; the transaction as a whole is undone.
    if (status == PGRES_PIPELINE_ABORTED) {
      PQclear(result);
    } else if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
      rows.emplace_back(result);
    } else {
      try {
        Checked(result, _conn);
      } catch (const PostgresError& error) {
        if (!failed) failed = error;
      }
    }
    // Each statement's results end with a null result.
    while (pg_result* extra = PQgetResult(_conn)) PQclear(extra);
  }
  pg_result* sync = PQgetResult(_conn);
  bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
  if (sync) PQclear(sync);
  if (!synced) throw broken();
  if (failed) throw PostgresBatchError(*failed, true);
  timer.Committed();
  return rows;
}

PostgresTransaction::PostgresTransaction(PostgresDb& db, std::string_view begin) : _db(db) {
  _db.Exec(std::string(begin));
}

PostgresTransaction::~PostgresTransaction() {
  if (!_open) return;
  try {
    _db.Exec("ROLLBACK");
  } catch (...) {
    // A broken connection has rolled back by itself.
  }
}

void PostgresTransaction::Commit() {
  // Cleared before the COMMIT is sent, so a COMMIT that throws is not followed by a ROLLBACK from
  // the destructor.
  _open = false;
  _db.Exec("COMMIT");
  _timer.Committed();
}

PostgresParam Param(int64_t value) {
  return std::to_string(value);
}

PostgresParam Param(std::string_view value) {
  return std::string(value);
}

PostgresParam RealParam(double value) {
  char text[32];
  // Seventeen significant digits bring a double back bit for bit: 0.1 travels as
  // 0.10000000000000001.
  std::snprintf(text, sizeof text, "%.17g", value);
  return std::string(text);
}

}  // namespace zorvik::server
