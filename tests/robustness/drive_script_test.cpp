/*
 * Runs the drive command as a separate process on a script of mostly damaged JSON lines and checks
 * that it answers each one and exits normally. DamagedScript builds the lines from the Commands
 * samples, keeping each entry to one non-blank line without the word quit. The test joins them
 * into the input text, then parses the output line by line. Matching the number of answers to the
 * number of commands depends on those rules.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "robustness/mutator.h"
#include "support/fixture_content.h"
#include "support/run_process.h"

namespace zorvik::testing {
namespace {

const char* const Commands[] = {
    R"({"cmd":"advance","frames":30})",
    R"({"cmd":"advance","seconds":0.5})",
    R"({"cmd":"clock","move":3600})",
    R"({"cmd":"clock","set":"2026-12-24 00:00:05"})",
    R"({"cmd":"click","path":"GridTopCanvas/BuyBtn"})",
    R"({"cmd":"press","path":"Grid/0"})",
    R"({"cmd":"release","path":"Grid/0"})",
    R"({"cmd":"drag","from":"Grid/0","to":"Grid/1"})",
    R"({"cmd":"host.answer","method":"checkAudit","value":true})",
    R"({"cmd":"host.callback","method":"PlayVideoCallBack","data":{"a_ecpm":"1"}})",
    R"({"cmd":"host.callback","method":"WLoginCallBack","data":"o:u"})",
    R"({"cmd":"host.calls"})",
    R"({"cmd":"objects","path":"MainPage"})",
    R"({"cmd":"view"})",
    R"({"cmd":"player","fields":["Money","AdCoin"]})",
    R"({"cmd":"public"})",
    R"({"cmd":"tips"})",
    R"({"cmd":"logs"})",
};

// A line break inside a damaged command would turn one script entry into two commands and upset
// the answer count, so it becomes a space: "a\nb" is sent as "a b".
std::string OneLine(std::string text) {
  for (char& byte : text)
    if (byte == '\n' || byte == '\r') byte = ' ';
  // A blank line is no command: the driver skips it without an answer.
  return text.find_first_not_of(" \t\r") == std::string::npos ? "x" + text : text;
}

// A script of damaged command lines: random bytes, damaged text of good commands and good
// commands with members of the wrong type, huge or negative, then a last good command.
std::vector<std::string> DamagedScript(uint32_t seed, int lines) {
  Mutator mutator(seed);
  std::vector<std::string> script;
  for (int line = 0; line < lines; ++line) {
    // The sample is drawn before the kind of damage, even when random bytes replace it. Changing
    // the order or number of draws changes every later line for the same seed.
    std::string command = Commands[mutator.Below(std::size(Commands))];
    switch (mutator.Below(4)) {
      case 0:
        script.push_back(OneLine(mutator.RandomBytes(80)));
        break;
      case 1:
        script.push_back(OneLine(mutator.DamageBytes(command)));
        break;
      case 2:
        script.push_back(command);
        break;
      default: {
        // Shape damage can remove the cmd member or replace the whole document with another type,
        // which is why the result is checked before it is sent.
        engine::Json json = mutator.DamageShape(*engine::ParseJson(command));
        // The command name stays: a command that is not quit must not end the session.
        if (!json.is_object() || !json.contains("cmd") || json["cmd"] == "quit")
          json = {{"cmd", "view"}};
        script.push_back(OneLine(engine::DumpJson(json)));
        break;
      }
    }
    // Byte damage and random bytes can also spell the word, so the finished text is searched. The
    // match is broad: a line with quit anywhere in it is replaced whole.
    if (script.back().find("quit") != std::string::npos) script.back() = R"({"cmd":"view"})";
  }
  // This line is never damaged, so its answer shows whether the session still works after
  // everything before it.
  script.push_back(R"({"cmd":"player","fields":["Level"]})");
  return script;
}

class DamagedDriveScriptTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DamagedDriveScriptTest, EveryLineGetsOneAnswerAndTheSessionGoesOn) {
  std::vector<std::string> script = DamagedScript(GetParam(), 60);
  std::string text;
  for (const std::string& line : script) text += line + "\n";

  ProcessResult result =
      RunProcess({ZORVIK_BINARY_DIR "/zorvik", "drive", "--content", FixtureContent.string(),
                  "--no-server", "--seed", "3", "--clock", "2026-12-23 10:00:00"},
                 text, std::chrono::seconds(60));
  // On failure the message shows at most the last 2000 bytes of output. The size test keeps the
  // unsigned subtraction from wrapping when the output is shorter; 2500 bytes are shown from
  // offset 500.
  ASSERT_EQ(result.exitCode, 0) << result.out.substr(
      result.out.size() > 2000 ? result.out.size() - 2000 : 0);

  std::istringstream lines(result.out);
  std::vector<engine::Json> answers;
  for (std::string line; std::getline(lines, line);) {
    auto answer = engine::ParseJson(line);
    // An answer may refuse its command: only a JSON object with an ok member is required here,
    // whatever its value. The last answer alone must be a success.
    ASSERT_TRUE(answer && answer->is_object() && answer->contains("ok")) << line;
    answers.push_back(*answer);
  }
  // The ready line, then one answer per command line.
  ASSERT_EQ(answers.size(), script.size() + 1);
  EXPECT_EQ(answers.front().value("ready", false), true);
  const engine::Json& last = answers.back();
  EXPECT_EQ(last.value("ok", false), true) << last.dump();
  EXPECT_TRUE(last.contains("record")) << last.dump();
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamagedDriveScriptTest, ::testing::Values(61u, 62u, 63u, 64u));

}  // namespace
}  // namespace zorvik::testing
