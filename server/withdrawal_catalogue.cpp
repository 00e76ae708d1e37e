/*
 * Turns a withdrawal id into the table row it pays and the videos it requires. The constructor
 * parses both ladder tables and computes the new-player floors once, as each depends on the rows
 * before it. Find then scans the new-player rows first and works out a daily-benefit floor per
 * lookup.
 */
#include "server/withdrawal_catalogue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/json.h"

namespace zorvik::server {

namespace {

constexpr int64_t kCashOutsPerRow = 100;

template <class Row>
std::vector<Row> ReadTable(const TableJson& tables, std::string_view name) {
  // The first table of that name decides: if its text does not parse, the result is empty and a
  // later duplicate is not tried.
  for (const TableItem& item : tables.TableList)
    if (item.TableName == name)
      return engine::FromJson<std::vector<Row>>(item.TableValue).value_or(std::vector<Row>{});
  return {};
}

std::optional<int64_t> ParseId(std::string_view text) {
  int64_t id = 0;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops at the first character it cannot use, so the end check is what refuses
  // "201x".
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
  // One row's cash-out has one spelling, so "0201" cannot be paid beside "201".
  if (std::to_string(id) != text) return std::nullopt;
  return id;
}

}  // namespace

int64_t FenOf(float yuan) {
  char text[32];
  auto written = std::to_chars(text, text + sizeof text - 1, yuan);
  *written.ptr = '\0';
  double fen = std::strtod(text, nullptr) * 100;
  // The bound keeps llround within int64_t; an infinite, NaN or larger amount becomes 0 fen.
  if (!std::isfinite(fen) || std::fabs(fen) > 1e15) return 0;
  return std::llround(fen);
}

std::string_view LadderName(WithdrawalLadder ladder) {
  return ladder == WithdrawalLadder::NewPlayer ? "newplayer" : "dailybenefit";
}

WithdrawalLadder ParseLadderName(std::string_view name) {
  return name == LadderName(WithdrawalLadder::DailyBenefit) ? WithdrawalLadder::DailyBenefit
                                                            : WithdrawalLadder::NewPlayer;
}

WithdrawalCatalogue::WithdrawalCatalogue(const TableJson& tables)
    : _newPlayer(ReadTable<WithDrawNewPlayerConfig>(tables, "WithDrawNewPlayer")),
      _dailyBenefit(ReadTable<WithDrawVideoConfig>(tables, "WithDrawVideo")) {
  std::vector<int64_t> toFill;
  for (const auto& row : _newPlayer)
    toFill.push_back(VideosToFill(row.randomRatioMin, row.randomRatioMax));
  // Floors share their index with _newPlayer, which Find relies on, so the two must change
  // together.
  _newPlayerFloors = NewPlayerFloors(toFill);
}

std::optional<WithdrawalClaim> WithdrawalCatalogue::Find(std::string_view withdrawId) const {
  auto id = ParseId(withdrawId);
  if (!id || *id <= 0) return std::nullopt;
  for (size_t i = 0; i < _newPlayer.size(); ++i) {
    const auto& row = _newPlayer[i];
    // The ladder offers each id once, at its first row.
    if (row.id == *id)
      return WithdrawalClaim{{WithdrawalLadder::NewPlayer, row.id, FenOf(row.amount)},
                             _newPlayerFloors[i]};
  }
  // Id 305 splits into row 3 and cash-out 5, which needs a `number` of at least 5; at 4 videos per
  // fill its floor is 20. Id 300 gives cash-out 0 and matches nothing.
  int64_t rowId = *id / kCashOutsPerRow;
  int64_t cashOut = *id % kCashOutsPerRow;
  for (const auto& row : _dailyBenefit)
    if (row.id == rowId && cashOut >= 1 && cashOut <= row.number)
      return WithdrawalClaim{
          {WithdrawalLadder::DailyBenefit, row.id, FenOf(row.amount)},
          DailyBenefitFloor(VideosToFill(row.randomRatioMin, row.randomRatioMax), cashOut)};
  return std::nullopt;
}

}  // namespace zorvik::server
