/*
 * Checks the logger by writing through the static Log calls and reading the result back from a
 * LogCapture, from redirected stderr and stdout, or from a file on disk. Quiet mode, level and
 * format are process-wide, so tests that change them run on a fixture that puts them back.
 * Captures sit ahead of the quiet and level filters, which is why a test can find a line in a
 * capture and assert its absence from stderr. The file sink is tested through its own LogSink
 * object, apart from that shared state.
 */
#include "engine/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/json.h"

namespace zorvik::engine {
namespace {

class LogTest : public testing::Test {
 protected:
  // Runs even after a failed assertion, so a quiet or filtered logger can't leak into the next
  // test in the same process.
  void TearDown() override {
    Log::SetQuiet(false);
    Log::SetLevel(LogLevel::Info);
    Log::SetFormat(LogFormat::Text);
  }
};

// A missing file and an empty one both come back as "", since a failed stream read isn't reported.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(LogTest, CaptureRecordsLevelsAndTextUnchanged) {
  LogCapture capture;
  Log::Info("加载表格 Hero");
  Log::Warning("slow {frame}");
  Log::Error("表格 Hero 解析失败");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[0].Text, "加载表格 Hero");
  EXPECT_EQ(capture.Lines()[1].Level, LogLevel::Warning);
  // The braces must survive: message text is not treated as a format pattern.
  EXPECT_EQ(capture.Lines()[1].Text, "slow {frame}");
  EXPECT_EQ(capture.Lines()[2].Level, LogLevel::Error);
  EXPECT_TRUE(capture.Contains("解析失败"));
  EXPECT_FALSE(capture.Contains("Enemy"));
  EXPECT_EQ(capture.Count("Hero"), 2);
}

TEST_F(LogTest, CapturesNestAndTakeClears) {
  LogCapture outer;
  Log::Info("before");
  {
    LogCapture inner;
    Log::Info("during");
    EXPECT_EQ(inner.Count("during"), 1);
    EXPECT_FALSE(inner.Contains("before"));
  }
  Log::Info("after");
  std::vector<LogLine> lines = outer.Take();
  // The outer capture also receives what is logged while the inner one is alive: "before",
  // "during", "after", so index 1 is "during".
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].Text, "during");
  EXPECT_TRUE(outer.Lines().empty());
  // Take empties the capture without ending it, so this line is the only one held afterwards.
  Log::Info("next");
  EXPECT_EQ(outer.Lines().size(), 1u);
}

TEST_F(LogTest, ConsoleIsStderrAndQuietSilencesIt) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Log::Error("出错了 once");
  Log::SetQuiet(true);
  LogCapture capture;
  Log::Error("hidden line");
  std::string err = testing::internal::GetCapturedStderr();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(err.find("出错了 once"), std::string::npos);
  EXPECT_EQ(err.find("hidden line"), std::string::npos);
  EXPECT_EQ(out, "");
  EXPECT_TRUE(capture.Contains("hidden line"));
}

}  // namespace
}  // namespace zorvik::engine

namespace zorvik::engine {
namespace {

// A line break and the blanks around it become one space, and both ends are trimmed. Spaces within
// a line stay: "ERROR:  relation" keeps its two.
TEST(LogOneLine, JoinsLinesAndTrims) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"connection to server at \"127.0.0.1\", port 5432 failed: Connection refused\n\tIs the "
       "server running on that host and accepting TCP/IP connections?\n",
       "connection to server at \"127.0.0.1\", port 5432 failed: Connection refused Is the server "
       "running on that host and accepting TCP/IP connections?"},
      {"ERROR:  relation \"x\" does not exist\r\nLINE 1: SELECT\n",
       "ERROR:  relation \"x\" does "
       "not exist LINE 1: SELECT"},
      {"  \n\n  ", ""},
      {"a\n\n\nb", "a b"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(OneLine(text), line) << text;
}

TEST_F(LogTest, LinesCarryDateAndTimeInTextAndJson) {
  testing::internal::CaptureStderr();
  Log::Error("first\nsecond");
  Log::SetFormat(LogFormat::Json);
  Log::Warning("say \"hi\"\n\tthere");
  std::string err = testing::internal::GetCapturedStderr();
  std::istringstream lines(err);
  std::string text, json, extra;
  std::getline(lines, text);
  std::getline(lines, json);
  // Two messages, each with a line break inside, must give exactly two output lines, so a third
  // read has to fail.
  EXPECT_FALSE(std::getline(lines, extra)) << err;
  EXPECT_TRUE(std::regex_match(
      text, std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[error\] first second)")))
      << text;
  auto object = Json::parse(json);
  EXPECT_EQ(object["level"], "warning");
  EXPECT_EQ(object["msg"], "say \"hi\" there");
  EXPECT_TRUE(std::regex_match(object["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << json;
}

TEST_F(LogTest, LevelFiltersOutputButNotCaptures) {
  LogCapture capture;
  testing::internal::CaptureStderr();
  // Relies on the level still being Info here, as TearDown leaves it; Debug is below that and
  // stays off stderr.
  Log::Debug("quiet detail");
  Log::SetLevel(LogLevel::Debug);
  Log::Debug("loud detail");
  Log::SetLevel(LogLevel::Error);
  Log::Warning("dropped warning");
  Log::Error("kept error");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("quiet detail"), std::string::npos);
  EXPECT_NE(err.find("[debug] loud detail"), std::string::npos);
  EXPECT_EQ(err.find("dropped warning"), std::string::npos);
  EXPECT_NE(err.find("kept error"), std::string::npos);
  // Four messages were logged and all four are captured, though only "loud detail" and "kept
  // error" passed the level in force at the time.
  EXPECT_EQ(capture.Lines().size(), 4u);
  EXPECT_EQ(ParseLogLevel("warning"), LogLevel::Warning);
  EXPECT_EQ(ParseLogLevel("verbose"), std::nullopt);
}

TEST(LogSinkFile, ReopenFollowsARotation) {
  // The process id keeps test processes running at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("log_sink_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  LogSink sink;
  std::string error;
  // The temporary stream closes at the end of the statement, leaving a regular file where the next
  // path needs a folder, so opening must fail.
  std::ofstream(dir / "plain-file") << "not a folder";
  EXPECT_FALSE(sink.OpenFile((dir / "plain-file" / "x.log").string(), error));
  EXPECT_NE(error.find("cannot open the log file"), std::string::npos);
  ASSERT_TRUE(sink.OpenFile((dir / "a.log").string(), error)) << error;
  sink.WriteLine("before rotation");
  std::filesystem::rename(dir / "a.log", dir / "a.log.1");
  // A rename doesn't affect an open file handle, so this line lands in a.log.1 until Reopen opens
  // the original path again.
  sink.WriteLine("still the old file");
  ASSERT_TRUE(sink.Reopen(error)) << error;
  sink.WriteLine("after rotation");
  EXPECT_EQ(ReadAll(dir / "a.log.1"), "before rotation\nstill the old file\n");
  // Read while the sink is still open, so a written line must reach the file without waiting for a
  // close.
  EXPECT_EQ(ReadAll(dir / "a.log"), "after rotation\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorvik::engine
