/*
 * Checks coroutine routines and delayed calls that run on a component, under frame time that the
 * tests advance by hand. StartRoutine runs a routine up to its first wait before returning, and
 * later frames resume it from there. The routines report through references to test locals, so
 * those locals must outlive the last resume.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log.h"

using namespace zorvik::engine;

namespace {

// Empty on purpose: routines need a component to run on, and its owner can be hidden or destroyed.
class Host : public Component {};

Routine Ticker(std::vector<std::string>& out, double seconds) {
  out.push_back("start");
  co_await WaitForSeconds(seconds);
  out.push_back("waited");
  co_await NextFrame();
  out.push_back("next frame");
}

Routine Inner(std::vector<std::string>& out) {
  out.push_back("inner");
  co_await WaitForSeconds(0.5);
  out.push_back("inner done");
}

Routine Outer(std::vector<std::string>& out) {
  out.push_back("outer");
  // Awaiting a routine starts it at once and resumes here when it has ended.
  co_await Inner(out);
  out.push_back("outer done");
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and the object needs a
  // live engine.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceThenWaitsGameTime) {
  std::vector<std::string> out;
  host->StartRoutine(Ticker(out, 0.3));
  EXPECT_EQ(out, (std::vector<std::string>{"start"}));
  engine.RunFrames(17);  // 0.283 s
  EXPECT_EQ(out.size(), 1u);
  int frames = 0;
  // 18 frames of 1/60 s make 0.3 s, but rounding of the sum may push the wake-up to the 19th, so
  // one or two frames are accepted. The cap of 10 ends the loop if the routine does not wake.
  while (out.size() < 2 && frames < 10) {
    engine.Step(1.0 / 60);
    ++frames;
  }
  EXPECT_GE(engine.Time(), 0.3 - 1e-9);
  EXPECT_LE(frames, 2);
  EXPECT_EQ(out.back(), "waited");
  engine.Step(1.0 / 60);
  EXPECT_EQ(out.back(), "next frame");
  EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeOuterGoesOn) {
  std::vector<std::string> out;
  host->StartRoutine(Outer(out));
  EXPECT_EQ(out, (std::vector<std::string>{"outer", "inner"}));
  engine.RunSeconds(0.6);
  EXPECT_EQ(out, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, StopByHandleByNameAndByHiding) {
  int a = 0, b = 0, c = 0;
  RoutineHandle handle = host->StartRoutine(Forever(a));
  host->StartRoutine(Forever(b), "named");
  host->StartRoutine(Forever(c));
  engine.RunFrames(2);
  host->StopRoutine(handle);
  host->StopRoutine("named");
  EXPECT_FALSE(handle.Running());
  engine.RunFrames(2);
  // One tick at the start plus two frames gives 3. The unstopped routine gets two more frames and
  // reaches 5.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 5);
  host->Owner()->SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(c, 5);
  // Hiding the owner ends its routines rather than pausing them, so none is left to resume.
  EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndStopsOnlyIt) {
  LogCapture log;
  int ticks = 0;
  host->StartRoutine(Throws(), "bad");
  host->StartRoutine(Forever(ticks));
  engine.RunFrames(3);
  EXPECT_TRUE(log.Contains("Routine bad of host ((anonymous namespace)::Host): boom"));
  // One tick at the start plus three frames: the exception in the neighbouring routine did not
  // cost this one a frame.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(host->RunningRoutineCount(), 1);
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
  bool after = false;
  // The lambda takes parameters instead of captures, because a coroutine keeps its parameters in
  // its own frame while captures stay in the lambda object.
  auto selfDestroy = [](Host* owner, bool& flag) -> Routine {
    co_await NextFrame();
    Destroy(owner->Owner());
    // Destroy returns normally, so the routine runs on to its next wait. It is not resumed after
    // that, or flag would be false again within the three frames.
    flag = true;
    co_await NextFrame();
    flag = false;
  };
  host->StartRoutine(selfDestroy(host, after));
  engine.RunFrames(3);
  EXPECT_TRUE(after);
}

TEST_F(RoutineTest, InvokeOnceRepeatingAndCancel) {
  int once = 0, repeated = 0;
  host->Invoke("Once", 0.5, [&] { ++once; });
  host->InvokeRepeating("Tick", 0.1, 0.25, [&] { ++repeated; });
  EXPECT_TRUE(host->IsInvoking("Once"));
  engine.RunSeconds(1.0);
  EXPECT_EQ(once, 1);
  // The next call would be due at 1.1 s, past the second that was run.
  EXPECT_EQ(repeated, 4);  // 0.1, 0.35, 0.6, 0.85
  host->CancelInvoke("Tick");
  engine.RunSeconds(1.0);
  EXPECT_EQ(repeated, 4);
  EXPECT_FALSE(host->IsInvoking("Once"));
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
  bool flag = false;
  std::vector<std::string> out;
  auto waiter = [](bool& f, std::vector<std::string>& o) -> Routine {
    co_await WaitUntil([&f] { return f; });
    o.push_back("until");
    co_await EndOfFrame();
    o.push_back("end of frame");
  };
  host->StartRoutine(waiter(flag, out));
  engine.RunFrames(3);
  EXPECT_TRUE(out.empty());
  flag = true;
  engine.Step(0.016);
  // One Step yields both entries: the condition is found true during the frame, and EndOfFrame
  // resumes before that same frame is over.
  EXPECT_EQ(out, (std::vector<std::string>{"until", "end of frame"}));
}

}  // namespace
