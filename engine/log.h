#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvik::engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel Level;
  std::string Text;
};

// The game's log: UTF-8 texts passed through unchanged, written to stderr so that stdout stays
// free for the answers of drive mode. Debug lines reach the captures only, not the console.
class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  static void SetQuiet(bool quiet);  // stops console output; captures still receive every line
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
