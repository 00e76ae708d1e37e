/*
 * Picks the store behind a `db` string and holds small conversions for withdrawal states and
 * counts. IsPostgresAddress() decides both which store OpenServerStore() builds and whether
 * WithoutPassword() masks anything, so the two agree on what an address is.
 */
#include "server/server_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <limits>
#include <regex>

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace zorvik::server {

std::string_view StateName(WithdrawalState state) {
  switch (state) {
    case WithdrawalState::Pending:
      return "pending";
    case WithdrawalState::Approved:
      return "approved";
    case WithdrawalState::Rejected:
      return "rejected";
  }
  return "pending";
}

std::optional<WithdrawalState> ParseWithdrawalState(std::string_view name) {
  // Compares through StateName(), so parsing and printing cannot drift apart; the match is exact,
  // and "Pending" gives nullopt.
  for (auto state :
       {WithdrawalState::Pending, WithdrawalState::Approved, WithdrawalState::Rejected})
    if (StateName(state) == name) return state;
  return std::nullopt;
}

int ClampToInt(int64_t value) {
  // Without the clamp 3000000000 would not survive the cast; it becomes 2147483647.
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsPostgresAddress(std::string_view db) {
  // The prefix alone decides, so a malformed address is still never taken for a file name.
  if (db.starts_with("postgresql://") || db.starts_with("postgres://")) return true;
  // The keyword form, "host=10.0.0.5 dbname=zorvik": only when libpq reads every keyword, so a
  // file name holding '=' stays a file.
  if (db.find('=') == std::string_view::npos) return false;
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(std::string(db).c_str(), &error);
  PQfreemem(error);
  if (!options) return false;
  PQconninfoFree(options);
  return true;
}

std::string WithoutPassword(const std::string& db) {
  if (!IsPostgresAddress(db)) return db;
  static const std::regex uriPassword(R"(^(postgres(ql)?://[^:/@?]*:)[^@/?]*@)");
  static const std::regex keywordPassword(R"((password\s*=\s*)('([^'\\]|\\.)*'|\S+))");
  std::string shown = std::regex_replace(db, uriPassword, "$1***@");
  // Covers the keyword form; a quoted value goes whole, so "password='a b'" becomes
  // "password=***".
  return std::regex_replace(shown, keywordPassword, "$1***");
}

std::unique_ptr<ServerStore> OpenServerStore(const std::string& db, int dbConnections,
                                             StoreCreation creation) {
  if (IsPostgresAddress(db)) return std::make_unique<PostgresStore>(db, dbConnections, creation);
  return std::make_unique<SqliteStore>(db, creation);
}

std::unique_ptr<ServerStore> CreateServerStore(const std::string& db, int dbConnections) {
  return OpenServerStore(db, dbConnections, StoreCreation::CreateWhenMissing);
}

}  // namespace zorvik::server
