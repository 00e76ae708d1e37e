/*
 * Gathers events as JSON lines in memory and appends them to one file in batches. Write fills the
 * buffer without touching the disk; Flush empties it, opening the file when there is first
 * something to write. The destructor forces a last flush.
 */
#include "app/host/analytics_log.h"

#include <chrono>

#include "engine/clock.h"
#include "engine/log.h"

namespace zorvik::app {

namespace {
// A steady clock is not moved by changes of the system time, which could otherwise stretch the
// wait between flushes.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsLog::AnalyticsLog(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return;
  _file = dataDir / FileName;
  _lastFlush = SteadySeconds();
}

AnalyticsLog::~AnalyticsLog() {
  Flush(true);
}

void AnalyticsLog::Write(const std::string& event, const engine::Json& fields) {
  if (_file.empty()) return;
  engine::Json line = engine::Json::object();
  line["time"] = engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
  line["event"] = event;
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  _pending += engine::DumpJson(line);
  _pending += '\n';
}

void AnalyticsLog::Flush(bool force) {
  if (_pending.empty() || _failed) return;
  double now = SteadySeconds();
  // After a flush at 10.0 s, a call at 10.6 leaves the lines waiting and one at 11.0 writes them.
  if (!force && now - _lastFlush < 1) return;
  _lastFlush = now;
  if (!_out.is_open()) {
    _out.open(_file, std::ios::app | std::ios::binary);
    if (!_out) {
      engine::Log::Error("analytics: " + _file.string() + " cannot be written; events are dropped");
      _failed = true;
      _pending.clear();
      return;
    }
  }
  _out << _pending;
  _out.flush();
  _pending.clear();
}

}  // namespace zorvik::app
