/*
 * Turns log calls into single text or JSON lines and hands them to a spdlog logger that writes to
 * stderr until a file is opened. The level functions feed one write routine, which first copies
 * the raw text to the registered captures, then applies the quiet flag and the level threshold,
 * and only then formats the line. Settings, captures and the sink live in one process-wide state
 * behind a mutex. The sink has a lock of its own, taken after the state's when a call comes
 * through the log.
 */
#include "engine/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/json.h"

namespace zorvik::engine {

namespace {

// Indexed by the numeric value of LogLevel in both directions, so the order here must match the
// enum.
constexpr std::string_view kLevelNames[] = {"debug", "info", "warning", "error"};

std::shared_ptr<spdlog::logger> LineLogger(spdlog::sink_ptr sink) {
  auto logger = std::make_shared<spdlog::logger>("zorvik", std::move(sink));
  // Lines arrive formatted: spdlog only writes them out.
  logger->set_pattern("%v");
  // The lowest threshold lets everything through, as Log::Write has already filtered by level.
  logger->set_level(spdlog::level::trace);
  // Flushes after each line, so a line is not left in a buffer if the program dies.
  logger->flush_on(spdlog::level::trace);
  return logger;
}

struct LogState {
  std::mutex Lock;
  bool Quiet = false;
  LogLevel Level = LogLevel::Info;
  LogFormat Format = LogFormat::Text;
  std::vector<LogCapture*> Captures;
  LogSink Sink;
};

// Never destroyed, so that lines logged from static destructors still have somewhere to go.
LogState& State() {
  static LogState* state = new LogState;
  return *state;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  return kLevelNames[static_cast<int>(level)];
}

// Matches the exact lower-case name: "warning" is found, "Warning" and "warn" give nullopt.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  for (size_t i = 0; i < std::size(kLevelNames); ++i)
    if (kLevelNames[i] == name) return static_cast<LogLevel>(i);
  return std::nullopt;
}

// Folds each line break, with the whitespace around it, into one space and trims both ends: "a
// \n\n  b\n" becomes "a b". Runs of spaces away from a break stay as they are.
std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      line += text[i];
      continue;
    }
    while (!line.empty() && IsSpace(line.back())) line.pop_back();
    while (i + 1 < text.size() && IsSpace(text[i + 1])) ++i;
    // No space when nothing precedes the break or nothing follows it.
    if (!line.empty() && i + 1 < text.size()) line += ' ';
  }
  size_t start = 0;
  while (start < line.size() && IsSpace(line[start])) ++start;
  while (line.size() > start && IsSpace(line.back())) line.pop_back();
  return line.substr(start);
}

// JSON lines carry UTC, marked by the "Z"; text lines carry local time. strftime has no field for
// milliseconds, so they are appended after it.
std::string LogTimestamp(LogFormat format) {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm parts{};
  if (format == LogFormat::Json)
    gmtime_r(&seconds, &parts);
  else
    localtime_r(&seconds, &parts);
  char text[40];
  size_t length =
      std::strftime(text, sizeof text,
                    format == LogFormat::Json ? "%Y-%m-%dT%H:%M:%S" : "%Y-%m-%d %H:%M:%S", &parts);
  std::snprintf(text + length, sizeof text - length, ".%03d%s", static_cast<int>(millis.count()),
                format == LogFormat::Json ? "Z" : "");
  return text;
}

// An empty Path stands for stderr.
struct LogSink::Target {
  std::string Path;
  std::shared_ptr<spdlog::logger> Logger;
};

LogSink::LogSink()
    : _target(std::make_unique<Target>(
          Target{"", LineLogger(std::make_shared<spdlog::sinks::stderr_sink_mt>())})) {}

// Defined here, where Target is complete, as the unique_ptr needs to delete it.
LogSink::~LogSink() = default;

bool LogSink::OpenFile(const std::string& path, std::string& error) {
  std::lock_guard guard(_lock);
  try {
    // Opened for appending (false means no truncation), and before _target is replaced: when this
    // throws, lines keep going to the previous target.
    auto logger = LineLogger(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false));
    _target = std::make_unique<Target>(Target{path, std::move(logger)});
    return true;
  } catch (const std::exception& failure) {
    error = "cannot open the log file " + path + ": " + OneLine(failure.what());
    return false;
  }
}

// Opens the same path afresh, as is needed after the file was renamed by log rotation. On stderr
// there is nothing to do and it succeeds.
bool LogSink::Reopen(std::string& error) {
  std::string path;
  {
    // Held only for the copy, because OpenFile takes the same lock itself.
    std::lock_guard guard(_lock);
    path = _target->Path;
  }
  return path.empty() || OpenFile(path, error);
}

void LogSink::WriteLine(std::string_view line) {
  std::lock_guard guard(_lock);
  try {
    // The line goes in as an argument, so braces in it are not read as a format. The level is
    // always info here, since the real one is already in the text.
    _target->Logger->log(spdlog::level::info, "{}", line);
  } catch (...) {
    // A log that cannot be written to must not take the program down with it.
  }
}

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
  // Before the filter below: captures also get lines that quiet or the level keeps from the sink,
  // with their line breaks intact.
  for (LogCapture* capture : state.Captures)
    capture->_lines.push_back(LogLine{level, std::string(text)});
  if (state.Quiet || level < state.Level) return;
  std::string line;
  if (state.Format == LogFormat::Json) {
    Json object = Json::object();
    object["time"] = LogTimestamp(LogFormat::Json);
    object["level"] = LogLevelName(level);
    object["msg"] = OneLine(text);
    line = DumpJson(object);
  } else {
    line = "[" + LogTimestamp(LogFormat::Text) + "] [" + std::string(LogLevelName(level)) + "] " +
           OneLine(text);
  }
  state.Sink.WriteLine(line);
}

void Log::SetQuiet(bool quiet) {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  state.Quiet = quiet;
}

void Log::SetLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  state.Level = level;
}

void Log::SetFormat(LogFormat format) {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  state.Format = format;
}

LogFormat Log::Format() {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  return state.Format;
}

bool Log::SetFile(const std::string& path, std::string& error) {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  return state.Sink.OpenFile(path, error);
}

bool Log::ReopenFile(std::string& error) {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  return state.Sink.Reopen(error);
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard guard(state.Lock);
  // The state keeps this raw pointer until the destructor removes it under the same lock.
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
  // Leaves the capture empty, so the next Take returns only lines logged since.
  return std::exchange(_lines, {});
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice counts once.
int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard guard(State().Lock);
  return static_cast<int>(std::count_if(
      _lines.begin(), _lines.end(),
      [fragment](const LogLine& line) { return line.Text.find(fragment) != std::string::npos; }));
}

}  // namespace zorvik::engine
