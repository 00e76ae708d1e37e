/*
 * Counts what the server does and renders it as Prometheus text beside the ledger totals read from
 * the store. Request counts live in a map behind a mutex, while video outcomes, latency buckets
 * and open connections are atomics updated without it. Commit latency takes its own path: a
 * CommitTimer feeds one process-wide histogram, which Text() writes out with the rest. Values are
 * read one after another, so a scrape is not a single snapshot.
 */
#include "server/server_metrics.h"

#include <cmath>
#include <cstdio>

#include "server/game_service.h"

namespace zorvik::server {

namespace {

// Indexed by the numeric value of VideoReportOutcome, so the order here must follow the enum.
constexpr std::string_view kVideoOutcomes[] = {"counted", "refused", "replayed"};
// Text() reads and writes just these states, so one left out would vanish from both withdrawal
// gauges.
constexpr WithdrawalState kStates[] = {WithdrawalState::Pending, WithdrawalState::Approved,
                                       WithdrawalState::Rejected};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

void Header(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
  out += "# HELP " + std::string(name) + " " + std::string(help) + "\n";
  out += "# TYPE " + std::string(name) + " " + std::string(type) + "\n";
}

}  // namespace

void LatencyHistogram::Observe(std::chrono::steady_clock::duration duration) {
  double seconds = std::chrono::duration<double>(duration).count();
  // Bounds are inclusive: 3 ms passes 0.0005, 0.001 and 0.0025 and stops at index 3, le="0.005".
  // Above 2.5 s the loop ends at index 12, the extra slot for +Inf.
  size_t bucket = 0;
  while (bucket < kBoundsSeconds.size() && seconds > kBoundsSeconds[bucket]) ++bucket;
  ++_buckets[bucket];
  // Whole nanoseconds make this one atomic integer addition; Write() turns the sum into seconds.
  _sumNanoseconds +=
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count());
}

void LatencyHistogram::Write(std::string& out, std::string_view name, std::string_view help) const {
  Header(out, name, "histogram", help);
  uint64_t cumulative = 0;
  for (size_t i = 0; i < _buckets.size(); ++i) {
    // Each slot counts only its own range, but the format wants running totals: slots 2, 0, 1 go
    // out as 2, 2, 3.
    cumulative += _buckets[i];
    std::string bound = i < kBoundsSeconds.size() ? Number(kBoundsSeconds[i]) : "+Inf";
    out += std::string(name) + "_bucket{le=\"" + bound + "\"} " + std::to_string(cumulative) + "\n";
  }
  out += std::string(name) + "_sum " + Number(static_cast<double>(_sumNanoseconds) / 1e9) + "\n";
  // Taken from the running total, so it equals the +Inf bucket even while Observe() runs on other
  // threads.
  out += std::string(name) + "_count " + std::to_string(cumulative) + "\n";
}

LatencyHistogram& StoreCommitLatency() {
  static LatencyHistogram histogram;
  return histogram;
}

// Records at the call, measuring from the timer's construction. A timer dropped without this call
// leaves no trace, and a second call would add a second observation.
void CommitTimer::Committed() {
  StoreCommitLatency().Observe(std::chrono::steady_clock::now() - _start);
}

std::string_view ServerMetrics::OutcomeName(int errorCode) {
  switch (errorCode) {
    case 0:
      return "success";
    case kErrorBadRequest:
      return "bad_request";
    case kErrorUnknownRequest:
      return "unknown_request";
    case kErrorWrongGame:
      return "wrong_game";
    case kErrorTooFrequent:
      return "too_frequent";
    case kErrorUnknownSession:
      return "unknown_session";
    case kErrorServer:
      return "server_error";
    // Codes without a name share one label, which keeps the set of outcomes fixed.
    default:
      return "other_failure";
  }
}

void ServerMetrics::CountRequest(std::string_view id, int errorCode) {
  // Only known ids become labels, so that no client can grow the scrape without bound.
  std::string label = GameService::IsKnownRequest(id) ? std::string(id) : "unknown";
  // A pair first seen starts from zero, so it appears in the scrape only once it has been counted.
  std::lock_guard guard(_lock);
  ++_requests[{label, std::string(OutcomeName(errorCode))}];
}

void ServerMetrics::CountVideoReport(VideoReportOutcome outcome) {
  ++_videoReports[static_cast<size_t>(outcome)];
}

std::string ServerMetrics::Text(ServerStore& store) const {
  // The store first: when it fails, nothing half-written goes out.
  std::map<WithdrawalState, LedgerTotal> withdrawals;
  for (WithdrawalState state : kStates) withdrawals[state] = store.TotalOf(state);

  std::string out;
  Header(out, "zorvik_requests_total", "counter", "Game requests answered, by id and outcome.");
  {
    std::lock_guard guard(_lock);
    for (const auto& [key, count] : _requests)
      out += "zorvik_requests_total{id=\"" + key.first + "\",outcome=\"" + key.second + "\"} " +
             std::to_string(count) + "\n";
  }
  Header(out, "zorvik_video_reports_total", "counter",
         "Video reports: counted, refused (too soon) and replayed (seen before).");
  for (size_t i = 0; i < _videoReports.size(); ++i)
    out += "zorvik_video_reports_total{result=\"" + std::string(kVideoOutcomes[i]) + "\"} " +
           std::to_string(_videoReports[i].load()) + "\n";
  Header(out, "zorvik_withdrawals", "gauge", "Withdrawal requests in the ledger, by state.");
  for (WithdrawalState state : kStates)
    out += "zorvik_withdrawals{state=\"" + std::string(StateName(state)) + "\"} " +
           std::to_string(withdrawals[state].Requests) + "\n";
  Header(out, "zorvik_withdrawals_fen", "gauge",
         "Total amount of the withdrawal requests in the ledger, in fen, by state.");
  for (WithdrawalState state : kStates)
    out += "zorvik_withdrawals_fen{state=\"" + std::string(StateName(state)) + "\"} " +
           std::to_string(withdrawals[state].AmountFen) + "\n";
  StoreCommitLatency().Write(out, "zorvik_store_commit_seconds",
                             "Time from a store transaction's first statement to its commit.");
  Header(out, "zorvik_open_connections", "gauge", "Client connections open now.");
  out += "zorvik_open_connections " + std::to_string(OpenConnections.load()) + "\n";
  Header(out, "zorvik_clock_offset_seconds", "gauge",
         "The database's clock minus this server's, measured at start; 0 on SQLite.");
  char offset[32];
  // Three decimals keep every millisecond: an offset of -1500 prints as -1.500.
  std::snprintf(offset, sizeof offset, "%.3f", static_cast<double>(ClockOffsetMs.load()) / 1000);
  out += "zorvik_clock_offset_seconds " + std::string(offset) + "\n";
  return out;
}

}  // namespace zorvik::server
