#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/server_store.h"

namespace zorvik::server {

// A latency histogram with fixed bucket bounds, in the Prometheus text format.
class LatencyHistogram {
 public:
  static constexpr std::array<double, 12> kBoundsSeconds = {
      0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5};

  void Observe(std::chrono::steady_clock::duration duration);
  // The histogram's lines under `name`: the buckets (cumulative), the sum and the count.
  void Write(std::string& out, std::string_view name, std::string_view help) const;

 private:
  std::array<std::atomic<uint64_t>, kBoundsSeconds.size() + 1> _buckets{};
  std::atomic<uint64_t> _sumNanoseconds = 0;
};

// How long the store's write transactions take to commit, for every store of this process:
// SQLite's batches and PostgreSQL's transactions and pipelined batches, from their first
// statement to their commit.
LatencyHistogram& StoreCommitLatency();

// Times one commit into StoreCommitLatency() when it goes, if Committed() was called.
class CommitTimer {
 public:
  void Committed();

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

enum class VideoReportOutcome { Counted, Refused, Replayed };

// What one server has done since it started, and what its store holds, for /metrics.
class ServerMetrics {
 public:
  // One answered game request: its id ("connect", ...; another id counts as "unknown") and its
  // outcome ("success" or the refusal's name, see OutcomeName()).
  void CountRequest(std::string_view id, int errorCode);
  void CountVideoReport(VideoReportOutcome outcome);
  // Kept by the connections themselves (HttpHandlers::OpenConnections).
  std::atomic<int64_t> OpenConnections = 0;

  // The whole scrape: the counters above, the store's commit latency and the ledger's
  // withdrawals by state with their totals in fen. Throws when the store fails.
  std::string Text(ServerStore& store) const;

  // "success" for 0, else the name of an errorCode ("bad_request", "too_frequent", ...).
  static std::string_view OutcomeName(int errorCode);

 private:
  mutable std::mutex _lock;
  std::map<std::pair<std::string, std::string>, uint64_t> _requests;
  std::array<std::atomic<uint64_t>, 3> _videoReports{};
};

}  // namespace zorvik::server
