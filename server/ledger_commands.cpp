/*
 * Lists, settles and exports the withdrawals of the store for an operator at a command line, and
 * returns an exit status of 0 or 1. Listings go out as tab-separated lines or as one JSON object
 * per line, with a total last. Settling takes each id by itself and goes on when one cannot be
 * settled, whereas an export is all or nothing: it checks its lines against the store's own sum
 * before any CSV goes out. Sums are kept in whole fen; yuan appears only in what is printed.
 */
#include "server/ledger_commands.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/json.h"
#include "server/game_service.h"
#include "server/ledger_text.h"

namespace zorvik::server {

namespace {

// `ms` since 1970 as the operator reads it: local time in listings, UTC in the payout file.
std::string TimeText(int64_t ms, bool utc) {
  // Whole seconds only: 1500 ms becomes second 1, shown in UTC as 1970-01-01T00:00:01Z.
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  if (utc)
    gmtime_r(&seconds, &parts);
  else
    localtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, utc ? "%Y-%m-%dT%H:%M:%SZ" : "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

std::string LocalTime(int64_t ms) {
  return TimeText(ms, false);
}

std::string UtcTime(int64_t ms) {
  return TimeText(ms, true);
}

std::string OrDash(const std::string& text) {
  return text.empty() ? "-" : text;
}

void PrintLine(const std::vector<std::string>& columns) {
  // A tab is added only once `text` holds something, so the first column must not be empty; the
  // callers put the id there. Escaping applies to each field, not to the joined line, so the tabs
  // between columns stay as they are.
  std::string text;
  for (const auto& column : columns)
    text += (text.empty() ? "" : "\t") + EscapeListingField(column);
  std::cout << text << "\n";
}

// Keeps "not given" apart from a value: the key stays in the object, with null in place of an
// empty string.
engine::Json OrNull(const std::string& text) {
  return text.empty() ? engine::Json() : engine::Json(text);
}

// The columns follow the header line printed by ListLedger, so both change together. An entry
// without a row gets a dash for amount, ladder and row id.
void PrintEntryLine(const WithdrawalEntry& entry) {
  PrintLine({std::to_string(entry.Id), std::string(StateName(entry.State)), entry.PlayerGuid,
             entry.WithdrawId, entry.OpenId, entry.UserId,
             entry.Row ? YuanText(entry.Row->AmountFen) : "-",
             entry.Row ? std::string(LadderName(entry.Row->Ladder)) : "-",
             entry.Row ? std::to_string(entry.Row->RowId) : "-", std::to_string(entry.AdCount),
             std::to_string(entry.BenefitCount), LocalTime(entry.RequestedMs),
             entry.SettledMs ? LocalTime(*entry.SettledMs) : "-", OrDash(entry.SettledAs.By),
             OrDash(entry.SettledAs.PaymentReference), OrDash(entry.SettledAs.Note)});
}

void PrintEntryJson(const WithdrawalEntry& entry) {
  engine::Json object = engine::Json::object();
  object["id"] = entry.Id;
  object["state"] = StateName(entry.State);
  object["player"] = entry.PlayerGuid;
  object["withdrawId"] = entry.WithdrawId;
  object["ladder"] = entry.Row ? engine::Json(LadderName(entry.Row->Ladder)) : engine::Json();
  object["row"] = entry.Row ? engine::Json(entry.Row->RowId) : engine::Json();
  object["amountFen"] = entry.Row ? engine::Json(entry.Row->AmountFen) : engine::Json();
  object["amountYuan"] =
      entry.Row ? engine::Json(static_cast<double>(entry.Row->AmountFen) / 100) : engine::Json();
  object["openId"] = entry.OpenId;
  object["userId"] = entry.UserId;
  object["adCount"] = entry.AdCount;
  object["benefitVideos"] = entry.BenefitCount;
  object["requestedMs"] = entry.RequestedMs;
  object["settledMs"] = entry.SettledMs ? engine::Json(*entry.SettledMs) : engine::Json();
  object["settledBy"] = OrNull(entry.SettledAs.By);
  object["paymentReference"] = OrNull(entry.SettledAs.PaymentReference);
  object["note"] = OrNull(entry.SettledAs.Note);
  std::cout << engine::DumpJson(object) << "\n";
}

int ListRefused(ServerStore& store, bool json) {
  auto claims = store.ListRefusedClaims();
  if (!json)
    std::cout << "id\trefused\tplayer\twithdrawId\tyuan\tladder\trow\tadCount\tbenefitVideos\t"
                 "reason\n";
  for (const auto& claim : claims) {
    if (json) {
      engine::Json object = engine::Json::object();
      object["id"] = claim.Id;
      object["player"] = claim.PlayerGuid;
      object["withdrawId"] = claim.WithdrawId;
      object["ladder"] = claim.Row ? engine::Json(LadderName(claim.Row->Ladder)) : engine::Json();
      object["row"] = claim.Row ? engine::Json(claim.Row->RowId) : engine::Json();
      object["amountFen"] = claim.Row ? engine::Json(claim.Row->AmountFen) : engine::Json();
      object["adCount"] = claim.AdCount;
      object["benefitVideos"] = claim.BenefitCount;
      object["reason"] = claim.Reason;
      object["refusedMs"] = claim.RefusedMs;
      std::cout << engine::DumpJson(object) << "\n";
      continue;
    }
    PrintLine({std::to_string(claim.Id), LocalTime(claim.RefusedMs), claim.PlayerGuid,
               claim.WithdrawId, claim.Row ? YuanText(claim.Row->AmountFen) : "-",
               claim.Row ? std::string(LadderName(claim.Row->Ladder)) : "-",
               claim.Row ? std::to_string(claim.Row->RowId) : "-", std::to_string(claim.AdCount),
               std::to_string(claim.BenefitCount), claim.Reason});
  }
  if (json) {
    engine::Json total = engine::Json::object();
    total["refused"] = claims.size();
    std::cout << engine::DumpJson(total) << "\n";
  } else {
    std::cout << "refused: " << claims.size() << " claims\n";
  }
  return 0;
}

}  // namespace

std::string YuanText(int64_t fen) {
  char text[32];
  const char* sign = fen < 0 ? "-" : "";
  // Negating as unsigned gives the right size even for the smallest int64_t, whose signed negation
  // would overflow. The sign is printed apart, because -5 fen has 0 whole yuan and would lose it:
  // the result is "-0.05".
  uint64_t magnitude = fen < 0 ? 0 - static_cast<uint64_t>(fen) : static_cast<uint64_t>(fen);
  std::snprintf(text, sizeof text, "%s%llu.%02llu", sign,
                static_cast<unsigned long long>(magnitude / 100),
                static_cast<unsigned long long>(magnitude % 100));
  return text;
}

std::string CsvField(const std::string& text) {
  std::string field = "\"";
  // A spreadsheet can take a field that starts with one of these characters as a formula, so an
  // apostrophe goes in front: =1+1 becomes "'=1+1".
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    field += "'";
  // A quote inside the field is doubled, as CSV asks: a"b becomes "a""b". Commas and line breaks
  // need no change inside the outer quotes.
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

int ListLedger(ServerStore& store, const std::string& state, bool json) {
  if (state == "refused") return ListRefused(store, json);
  std::optional<WithdrawalState> only;
  if (state != "all") only = ParseWithdrawalState(state);
  auto entries = store.ListWithdrawals(only);
  int64_t pendingFen = 0;
  int pending = 0;
  // Sums the listed entries, so a listing limited to another state ends with a pending total of 0.
  // Pending entries without an amount are left out of both the sum and the count.
  for (const auto& entry : entries)
    if (entry.State == WithdrawalState::Pending && entry.Row) {
      pendingFen += entry.Row->AmountFen;
      ++pending;
    }
  if (json) {
    for (const auto& entry : entries) PrintEntryJson(entry);
    engine::Json total = engine::Json::object();
    total["pendingTotalFen"] = pendingFen;
    total["pendingTotalYuan"] = static_cast<double>(pendingFen) / 100;
    total["pendingWithAmount"] = pending;
    std::cout << engine::DumpJson(total) << "\n";
    return 0;
  }
  std::cout << "id\tstate\tplayer\twithdrawId\topenId\tuserId\tyuan\tladder\trow\tadCount\t"
               "benefitVideos\trequested\tsettled\tsettledBy\tpaymentReference\tnote\n";
  for (const auto& entry : entries) PrintEntryLine(entry);
  std::cout << "pending total: " << YuanText(pendingFen) << " yuan in " << pending << " requests\n";
  return 0;
}

int SettleLedger(ServerStore& store, const std::vector<int64_t>& ids, WithdrawalState outcome,
                 const Settlement& settlement) {
  int failures = 0;
  for (int64_t id : ids) {
    // Nothing here undoes the ids settled before one that fails. With three ids of which one is
    // unknown, two are settled and the exit status is 1.
    SettleResult result = store.SettleWithdrawal(id, outcome, settlement, WallClockMs());
    if (result == SettleResult::Settled) {
      std::cout << "withdrawal " << id << " " << StateName(outcome) << " by " << settlement.By
                << "\n";
      continue;
    }
    ++failures;
    std::cerr << "zorvik-server: withdrawal " << id
              << (result == SettleResult::NotFound ? " does not exist" : " is settled already")
              << "\n";
  }
  return failures == 0 ? 0 : 1;
}

int ExportLedger(ServerStore& store, WithdrawalState state, const std::string& out) {
  auto entries = store.ListWithdrawals(state);
  std::string csv =
      "id,player,withdrawId,openId,userId,ladder,row,amountYuan,requested,settled,settledBy,"
      "paymentReference,note\n";
  int64_t fen = 0;
  for (const auto& entry : entries) {
    // An entry without a row has no amount to pay, and leaving it out would make the file
    // incomplete without notice, so one such entry stops the whole export.
    if (!entry.Row) {
      std::cerr << "zorvik-server: withdrawal " << entry.Id
                << " has no amount (recorded before the ledger kept amounts); pay it by hand\n";
      return 1;
    }
    fen += entry.Row->AmountFen;
    std::vector<std::string> fields = {std::to_string(entry.Id),
                                       entry.PlayerGuid,
                                       entry.WithdrawId,
                                       entry.OpenId,
                                       entry.UserId,
                                       std::string(LadderName(entry.Row->Ladder)),
                                       std::to_string(entry.Row->RowId),
                                       YuanText(entry.Row->AmountFen),
                                       UtcTime(entry.RequestedMs),
                                       entry.SettledMs ? UtcTime(*entry.SettledMs) : "",
                                       entry.SettledAs.By,
                                       entry.SettledAs.PaymentReference,
                                       entry.SettledAs.Note};
    std::string line;
    // CsvField returns at least two quotes, so an empty field still keeps its place and `line` is
    // empty only before the first field.
    for (const auto& field : fields) line += (line.empty() ? "" : ",") + CsvField(field);
    csv += line + "\n";
  }
  // The database's own count and sum must match the lines, or the file is not written: a
  // request settled meanwhile, or a line lost, would pay the wrong total.
  LedgerTotal stored = store.TotalOf(state);
  // Three lines of 500 fen against a stored 2 requests and 1000 fen fail on both tests; the count
  // also catches a missing line of 0 fen, which the sum would not show.
  if (stored.Requests != static_cast<int64_t>(entries.size()) || stored.AmountFen != fen) {
    std::cerr << "zorvik-server: the export does not add up (" << entries.size() << " lines, "
              << YuanText(fen) << " yuan; the store sums " << stored.Requests << " requests, "
              << YuanText(stored.AmountFen) << " yuan); nothing written, run it again\n";
    return 1;
  }
  std::string summary = "exported " + std::to_string(entries.size()) + " " +
                        std::string(StateName(state)) + " requests, total " + YuanText(fen) +
                        " yuan";
  if (out.empty()) {
    // The summary goes to stderr, so that redirected output holds nothing but the CSV.
    std::cout << csv << std::flush;
    std::cerr << summary << "\n";
    return 0;
  }
  std::error_code error;
  // A failed check counts as existing too, because the rename below would replace a file already
  // there.
  if (std::filesystem::exists(out, error) || error) {
    std::cerr << "zorvik-server: " << out << " exists already; the export never overwrites\n";
    return 1;
  }
  // Written beside the target and renamed when complete, so `out` never shows half an export. A
  // leftover partial file from an earlier run is overwritten.
  std::string partial = out + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << csv;
    // Closed before the test, since the last buffered bytes are written here and a full disk may
    // show only now.
    file.close();
    if (!file) {
      std::filesystem::remove(partial, error);
      std::cerr << "zorvik-server: cannot write " << out << "\n";
      return 1;
    }
  }
  std::filesystem::rename(partial, out, error);
  if (error) {
    std::filesystem::remove(partial, error);
    std::cerr << "zorvik-server: cannot write " << out << "\n";
    return 1;
  }
  std::cout << summary << " to " << out << "\n";
  return 0;
}

}  // namespace zorvik::server
