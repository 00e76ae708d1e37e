#include <gtest/gtest.h>

#include <string>

#include "app/play_script.h"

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
  EXPECT_TRUE(PlayScript::Parse("", error)->Finished());
}

TEST(PlayScriptTest, MistakesNameTheirLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"wait 1\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait soon\n", "line 1: 'soon' is not a number of seconds"},
      {"wait -1\n", "line 1: '-1' is not a number of seconds"},
      {"wait-for StartBtn ten\n", "line 1: 'ten' is not a number of seconds"},
      {"drag Grid/0\n", "line 1: wrong number of arguments for drag"},
      {"quit now\n", "line 1: wrong number of arguments for quit"},
      {"key space\n", "line 1: the only key is escape"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.says) << c.text;
  }
}

TEST(PlayScriptTest, AMissingFileIsReported) {
  std::string error;
  EXPECT_FALSE(PlayScript::Load("/nonexistent/zorvik/script.txt", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
