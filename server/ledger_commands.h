#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/server_store.h"

namespace zorvik::server {

// The operator's ledger commands over an open store; each prints to stdout, reports problems
// on stderr and returns the exit code.

// `withdrawals list --state pending|approved|rejected|all|refused [--json]`.
int ListLedger(ServerStore& store, const std::string& state, bool json);

// `withdrawals approve|reject IDS --by NAME [--note TEXT] [--reference REF]`.
int SettleLedger(ServerStore& store, const std::vector<int64_t>& ids, WithdrawalState outcome,
                 const Settlement& settlement);

// `withdrawals export --state STATE [--out FILE]`: the payout file, one CSV line per request,
// written only when its lines add up to what the store itself sums for that state. Without
// `out` it goes to stdout; an existing file is never overwritten.
int ExportLedger(ServerStore& store, WithdrawalState state, const std::string& out);

// `yuan` fen as the yuan they are: 1.05 for 105.
std::string YuanText(int64_t fen);

// `text` as one field of a CSV line: quoted, quotes doubled, and a leading = + - @ or tab
// turned harmless with a quote mark, so that a spreadsheet never runs a stored text.
std::string CsvField(const std::string& text);

}  // namespace zorvik::server
