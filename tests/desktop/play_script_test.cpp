/*
 * Tests the script language that drives the game: Parse turns text into commands or reports a
 * mistake with its line, and Step carries the commands out against an engine and a set of actions.
 * A script is finished once its commands are used up. Errors come back through a string the caller
 * passes in, next to an empty result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/play_script.h"
#include "engine/core/engine.h"
#include "engine/random.h"

using zorvik::app::PlayScript;

namespace {

TEST(PlayScriptTest, CommandsAndCommentsAreRead) {
  std::string error;
  auto script = PlayScript::Parse(
      "# the start page\n"
      "wait-for StartPage/StartBtn 10\n"
      "\n"
      "click StartPage/StartBtn\n"
      "wait 0.5\n"
      "drag Grid/0 Grid/1\n"
      "key escape\n"
      "screenshot out/main.png\n"
      "quit\n",
      error);
  ASSERT_TRUE(script) << error;
  EXPECT_FALSE(script->Finished());
  // An empty script is valid, not an error, and is finished from the start.
  EXPECT_TRUE(PlayScript::Parse("", error)->Finished());
}

TEST(PlayScriptTest, MistakesNameTheirLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  // Lines are numbered from 1, and a valid first line still counts. The seed cases sit on the edge
  // of 32 bits: 4294967295 is the largest value, so 4294967296 is the first one refused.
  const Case cases[] = {
      {"wait 1\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait soon\n", "line 1: 'soon' is not a number of seconds"},
      {"wait -1\n", "line 1: '-1' is not a number of seconds"},
      {"wait-for StartBtn ten\n", "line 1: 'ten' is not a number of seconds"},
      {"drag Grid/0\n", "line 1: wrong number of arguments for drag"},
      {"quit now\n", "line 1: wrong number of arguments for quit"},
      {"key space\n", "line 1: the only key is escape"},
      {"speed 9\n", "line 1: the speed is a factor from 0 to 8"},
      {"speed fast\n", "line 1: the speed is a factor from 0 to 8"},
      {"seed -1\n", "line 1: the seed is a whole number from 0 to 4294967295"},
      {"seed 4294967296\n", "line 1: the seed is a whole number from 0 to 4294967295"},
      {"seed 1.5\n", "line 1: the seed is a whole number from 0 to 4294967295"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.says) << c.text;
  }
}

// Swallows what a script does and counts presses alone, so a test can tell whether anything was
// tapped.
class NoActions : public PlayScript::Actions {
 public:
  void Press(zorvik::engine::Vec2) override { ++Presses; }
  void Move(zorvik::engine::Vec2) override {}
  void Release(zorvik::engine::Vec2) override {}
  void BackKey() override {}
  void Screenshot(const std::filesystem::path&) override {}
  void Quit(int) override {}
  int Presses = 0;
};

// The speed holds game time still, hurries it or brings it back to the game's own pace.
TEST(PlayScriptTest, TheSpeedSetsThePaceOfGameTime) {
  std::string error;
  auto script = PlayScript::Parse("speed 0\nspeed 2.5\nspeed 1\n", error);
  ASSERT_TRUE(script) << error;
  zorvik::engine::Engine engine;
  NoActions actions;
  constexpr double Frame = 1.0 / 60;
  const double paces[] = {0, 2.5, 1};
  for (double pace : paces) {
    // Each step here carries out one speed command, before the engine's own step. At pace 2.5 a
    // frame of 1/60 second moves game time by about 0.0417, while real time still grows by 1/60.
    script->Step(engine, actions, Frame);
    double before = engine.Time();
    engine.Step(Frame);
    EXPECT_DOUBLE_EQ(engine.Time() - before, Frame * pace) << pace;
    EXPECT_DOUBLE_EQ(engine.RealTime(), engine.FrameCount() * Frame) << "real time runs on";
  }
  EXPECT_TRUE(script->Finished());
}

// A seed in the script makes the draws after it the same as after seeding the game with it.
TEST(PlayScriptTest, ASeedFixesTheDrawsThatFollow) {
  std::string error;
  auto script = PlayScript::Parse("seed 42\n", error);
  ASSERT_TRUE(script) << error;
  zorvik::engine::Random::Seed(42);
  uint32_t expected[3];
  for (uint32_t& draw : expected) draw = zorvik::engine::Random::NextUInt32();
  zorvik::engine::Engine engine;
  NoActions actions;
  // The generator is shared and has already moved on by three draws, so the same numbers come
  // again only if the script's command reseeds it.
  script->Step(engine, actions, 1.0 / 60);
  EXPECT_TRUE(script->Finished());
  for (uint32_t draw : expected) EXPECT_EQ(zorvik::engine::Random::NextUInt32(), draw);
}

// What chance may bring up is tapped when it is there and passed over when it is not.
TEST(PlayScriptTest, AConditionalClickPassesOverWhatIsNotShown) {
  std::string error;
  auto script = PlayScript::Parse("click-if DesktopHost/InterstitialAd/Card/CloseBtn\n", error);
  ASSERT_TRUE(script) << error;
  zorvik::engine::Engine engine;
  NoActions actions;
  // The engine holds no such object, so the command must finish in this one step without waiting
  // or pressing.
  script->Step(engine, actions, 1.0 / 60);
  EXPECT_TRUE(script->Finished());
  EXPECT_EQ(actions.Presses, 0);
}

TEST(PlayScriptTest, AMissingFileIsReported) {
  std::string error;
  EXPECT_FALSE(PlayScript::Load("/nonexistent/zorvik/script.txt", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
