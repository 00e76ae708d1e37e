/*
 * Runs real shell commands to pin down how arguments, streams, exit codes and time-outs reach the
 * parent. The ten-second limits are upper bounds for a slow machine, while the waits of 50ms and
 * 100ms are meant to run out.
 */
#include "engine/process/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace zorvik::engine {
namespace {

using namespace std::chrono_literals;
using Stream = ChildProcess::EStream;

TEST(ChildProcess, ArgumentsEnvironmentAndBothStreamsReachTheParent) {
  // The first argument after the script becomes $0, so the extra "sh" fills that place and "two
  // words" arrives unsplit as $1.
  ChildProcess child({.Arguments = {"sh", "-c", "echo \"$1 $ZORVIK_PROBE\"; echo oops >&2; exit 3",
                                    "sh", "two words"},
                      .Environment = {"ZORVIK_PROBE=from the parent"},
                      .Input = Stream::Null,
                      .Error = Stream::Pipe});
  ASSERT_TRUE(child.Started()) << child.StartError();
  EXPECT_EQ(child.ReadLine(10s), "two words from the parent");
  EXPECT_EQ(child.Wait(10s), 3);
  EXPECT_NE(child.Output().find("oops"), std::string::npos) << child.Output();
  EXPECT_FALSE(child.Running());
}

TEST(ChildProcess, TheInputPipeFeedsTheChildAndItsErrorsGoToTheNamedFile) {
  testing::TempDir dir;
  auto log = dir.Path() / "child.log";
  ChildProcess child({.Arguments = {"sh", "-c",
                                    "while read line; do echo \"got $line\"; "
                                    "echo \"seen $line\" >&2; done"},
                      .Input = Stream::Pipe,
                      .Error = Stream::File,
                      .ErrorFile = log});
  ASSERT_TRUE(child.Write("a\nb\n"));
  // Returns what follows the prefix and consumes the line, so the next read starts at "got b".
  EXPECT_EQ(child.WaitForLine("got ", 10s), "a");
  EXPECT_EQ(child.ReadLine(10s), "got b");
  // End of file ends the child's read loop; without it the Wait below would time out.
  child.CloseInput();
  EXPECT_EQ(child.Wait(10s), 0);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "seen a\nseen b\n");
  EXPECT_EQ(child.ReadLine(0ms), std::nullopt);
}

TEST(ChildProcess, AChildThatOutlivesItsTimeOutIsStoppedByItsId) {
  // One child ends on SIGTERM, the other ignores it and needs SIGKILL.
  struct Case {
    const char* Script;
    int StoppedWith;
  };
  for (const Case& c :
       {Case{"exec sleep 30", 128 + SIGTERM},
        Case{"trap '' TERM; echo ready; while :; do sleep 1; done", 128 + SIGKILL}}) {
    ChildProcess child({"sh", "-c", c.Script});
    // Waiting for "ready" proves the trap is set; a SIGTERM sent earlier would end the child and
    // give the wrong code.
    if (std::string(c.Script).find("ready") != std::string::npos) {
      EXPECT_EQ(child.ReadLine(10s), "ready");
    }
    // A Wait that runs out returns nullopt and leaves the child running.
    EXPECT_EQ(child.Wait(50ms), std::nullopt);
    EXPECT_TRUE(child.Running());
    EXPECT_EQ(child.Stop(300ms), c.StoppedWith) << c.Script;
    EXPECT_FALSE(child.Running());
  }
}

TEST(ChildProcess, AProgramThatCannotRunEndsWith127AndRunProgramCollectsTheRest) {
  ChildProcess missing({"/nonexistent/zorvik-no-such-program"});
  EXPECT_EQ(missing.Wait(10s), 127);

  auto echoed = RunProgram({.Arguments = {"cat"}, .Input = Stream::Pipe}, 10s, "line 1\nline 2");
  EXPECT_EQ(echoed.ExitCode, 0);
  EXPECT_EQ(echoed.Output, "line 1\nline 2");

  auto hung = RunProgram({.Arguments = {"sleep", "30"}, .Input = Stream::Null}, 100ms);
  // Here -1 stands for a program that did not finish in time.
  EXPECT_EQ(hung.ExitCode, -1);
}

}  // namespace
}  // namespace zorvik::engine
