#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik::engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"
std::optional<LogLevel> ParseLogLevel(std::string_view name);

struct LogLine {
  LogLevel Level;
  std::string Text;
};

// How log lines are written: one line per event, with the date and time. Text is
// "[2027-01-04 09:25:00.123] [info] TEXT" in local time; JSON is one object per line,
// {"time":"2027-01-04T09:25:00.123Z","level":"info","msg":"TEXT"}, in UTC.
enum class LogFormat { Text, Json };

// The line `text` is written as: whitespace at the ends dropped, each line break (with the
// indentation around it) joined into one space, so that a message of several lines (a
// database's error report) stays one event.
std::string OneLine(std::string_view text);
// The time stamp of a line written now: "2027-01-04 09:25:00.123" (local time) for text,
// "2027-01-04T09:25:00.123Z" (UTC) for JSON.
std::string LogTimestamp(LogFormat format);

// Where lines go: stderr, or a file appended to and opened again on request (after a log
// rotation moved it away). Safe to use from many threads.
class LogSink {
 public:
  LogSink();  // stderr
  ~LogSink();
  // Appends to `path` from now on; false with `error` set when it cannot be opened.
  bool OpenFile(const std::string& path, std::string& error);
  // Opens the file again; the old one is kept when that fails. Nothing to do for stderr.
  bool Reopen(std::string& error);
  void WriteLine(std::string_view line);

 private:
  struct Target;
  std::mutex _lock;
  std::unique_ptr<Target> _target;
};

// The game's log: UTF-8 texts passed through unchanged, written to stderr (or a file) so that
// stdout stays free for the answers of drive mode. One per process.
class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  static void SetQuiet(bool quiet);  // stops console output; captures still receive every line
  // Lines below `level` are not written (captures still receive them). Info unless set.
  static void SetLevel(LogLevel level);
  static void SetFormat(LogFormat format);
  // Writes to `path` instead of stderr; false with `error` set when it cannot be opened.
  static bool SetFile(const std::string& path, std::string& error);
  // Opens the log file again, if there is one; false with `error` set when that failed.
  static bool ReopenFile(std::string& error);
  static LogFormat Format();
};

// Records every line logged while it lives. Captures nest: the innermost and all outer ones
// receive each line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const;
  std::vector<LogLine> Take();  // lines so far, clearing them
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;  // lines containing the fragment

 private:
  friend class Log;
  std::vector<LogLine> _lines;
};

}  // namespace zorvik::engine
