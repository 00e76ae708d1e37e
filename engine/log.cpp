#include "engine/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace zorvik::engine {

namespace {

struct LogState {
  std::mutex Lock;
  bool Quiet = false;
  std::vector<LogCapture*> Captures;
  std::shared_ptr<spdlog::logger> Console;
};

// Never destroyed, so that lines logged from static destructors still have somewhere to go.
LogState& State() {
  static LogState* state = [] {
    auto* made = new LogState;
    made->Console = std::make_shared<spdlog::logger>(
        "zorvik", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    made->Console->set_pattern("[%H:%M:%S.%e] [%l] %v");
    made->Console->set_level(spdlog::level::info);
    return made;
  }();
  return *state;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      break;
  }
  return spdlog::level::err;
}

}  // namespace

void Log::Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  for (LogCapture* capture : state.Captures)
    capture->_lines.push_back(LogLine{level, std::string(text)});
  if (state.Quiet) return;
  try {
    state.Console->log(ConsoleLevel(level), "{}", text);
  } catch (...) {
    // A console that cannot be written to must not take the game down with it.
  }
}

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  state.Quiet = quiet;
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  state.Captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  std::erase(state.Captures, this);
}

const std::vector<LogLine>& LogCapture::Lines() const {
  return _lines;
}

std::vector<LogLine> LogCapture::Take() {
  std::lock_guard guard(State().Lock);
  return std::exchange(_lines, {});
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard guard(State().Lock);
  return static_cast<int>(std::count_if(
      _lines.begin(), _lines.end(),
      [fragment](const LogLine& line) { return line.Text.find(fragment) != std::string::npos; }));
}

}  // namespace zorvik::engine
