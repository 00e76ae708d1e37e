#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json.h"

namespace zorvik::app {

// The analytics of the desktop: one JSON object per line in the data folder,
// {"time":"2026-12-23 10:00:00","event":"LevelUp","level":3}. Lines are buffered and written
// out once a second (and at the end), so an event never holds up a frame.
class AnalyticsLog {
 public:
  static constexpr const char* FileName = "analytics.jsonl";

  // An empty folder keeps nothing.
  explicit AnalyticsLog(const std::filesystem::path& dataDir);
  ~AnalyticsLog();

  // `fields` is an object whose members follow "time" and "event".
  void Write(const std::string& event, const engine::Json& fields = engine::Json::object());
  // Writes out what is buffered when a second has passed since the last time (or `force`).
  void Flush(bool force = false);

 private:
  std::filesystem::path _file;
  std::ofstream _out;
  std::string _pending;
  double _lastFlush = 0;
  bool _failed = false;
};

}  // namespace zorvik::app
