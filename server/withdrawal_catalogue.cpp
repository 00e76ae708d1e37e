/*
 * Resolves the withdrawal id a client sends to a table row and the amount that row pays. The
 * constructor parses both ladders' tables once, and lookups then scan those rows. An id has to
 * pass a strict number check before either ladder is tried, and one that fits no row gives no
 * result.
 */
#include "server/withdrawal_catalogue.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/json.h"

namespace zorvik::server {

namespace {

// The last two digits of a daily-benefit id count the cash-out, so a row has room for 1 to 99.
constexpr int64_t kCashOutsPerRow = 100;

template <class Row>
std::vector<Row> ReadTable(const TableJson& tables, std::string_view name) {
  for (const TableItem& item : tables.TableList)
    if (item.TableName == name)
      return engine::FromJson<std::vector<Row>>(item.TableValue).value_or(std::vector<Row>{});
  return {};
}

// The table's float amount as the decimal it was written as (0.3, not 0.30000001192092896).
double Yuan(float amount) {
  char text[32];
  // to_chars writes the shortest decimal that reads back as the same float, and no terminator, so
  // one byte is kept free for the one strtod needs.
  auto written = std::to_chars(text, text + sizeof text - 1, amount);
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

std::optional<int64_t> ParseId(std::string_view text) {
  int64_t id = 0;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), id);
  // Refuses empty text, overflow and trailing characters such as "201x". A minus sign parses, so
  // Find() turns away ids below 1 itself.
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
  // One row's cash-out has one spelling, so "0201" cannot be paid beside "201".
  if (std::to_string(id) != text) return std::nullopt;
  return id;
}

}  // namespace

std::string_view LadderName(WithdrawalLadder ladder) {
  return ladder == WithdrawalLadder::NewPlayer ? "newplayer" : "dailybenefit";
}

WithdrawalLadder ParseLadderName(std::string_view name) {
  return name == LadderName(WithdrawalLadder::DailyBenefit) ? WithdrawalLadder::DailyBenefit
                                                            : WithdrawalLadder::NewPlayer;
}

WithdrawalCatalogue::WithdrawalCatalogue(const TableJson& tables)
    : _newPlayer(ReadTable<WithDrawNewPlayerConfig>(tables, "WithDrawNewPlayer")),
      _dailyBenefit(ReadTable<WithDrawVideoConfig>(tables, "WithDrawVideo")) {}

std::optional<WithdrawalRow> WithdrawalCatalogue::Find(std::string_view withdrawId) const {
  auto id = ParseId(withdrawId);
  if (!id || *id <= 0) return std::nullopt;
  for (const auto& row : _newPlayer)
    if (row.id == *id) return WithdrawalRow{WithdrawalLadder::NewPlayer, row.id, Yuan(row.amount)};
  // For a row 2 with `number` 3, id 203 splits into row 2 and cash-out 3 and is found; 204 is past
  // the limit, and 200 gives cash-out 0, which no row accepts.
  int64_t rowId = *id / kCashOutsPerRow;
  int64_t cashOut = *id % kCashOutsPerRow;
  for (const auto& row : _dailyBenefit)
    if (row.id == rowId && cashOut >= 1 && cashOut <= row.number)
      return WithdrawalRow{WithdrawalLadder::DailyBenefit, row.id, Yuan(row.amount)};
  return std::nullopt;
}

}  // namespace zorvik::server
