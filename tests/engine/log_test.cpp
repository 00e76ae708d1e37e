/*
 * Checks that captures record each log line with its level and unchanged text, that they can be
 * nested, and that quiet mode silences the console without affecting them. Console output is
 * observed by redirecting stdout and stderr through GoogleTest.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

namespace zorvik::engine {
namespace {

class LogTest : public testing::Test {
 protected:
  // Quiet mode is static state of Log, so a test that leaves it on would silence the tests after
  // it.
  void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(LogTest, CaptureRecordsLevelsAndTextUnchanged) {
  LogCapture capture;
  Log::Info("加载表格 Hero");
  // The braces must come through literally and not be taken for a format placeholder.
  Log::Warning("slow {frame}");
  Log::Error("表格 Hero 解析失败");
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[0].Text, "加载表格 Hero");
  EXPECT_EQ(capture.Lines()[1].Level, LogLevel::Warning);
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
  // The outer capture also holds the line logged while the inner one was alive, hence three. Take
  // empties it, but it goes on recording.
  std::vector<LogLine> lines = outer.Take();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].Text, "during");
  EXPECT_TRUE(outer.Lines().empty());
  Log::Info("next");
  EXPECT_EQ(outer.Lines().size(), 1u);
}

TEST_F(LogTest, ConsoleIsStderrAndQuietSilencesIt) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Log::Error("出错了 once");
  // The first error is logged before this switch and the second after it, so stderr may contain
  // just the first.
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
