#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

// The first example session of docs/automation.md: its start line, and each command with the
// answer printed under it.
struct Example {
  std::string startLine;
  std::vector<std::pair<std::string, std::string>> steps;
};

Example FirstExample() {
  std::ifstream file(ZORVIK_SOURCE_DIR "/docs/automation.md");
  std::stringstream text;
  text << file.rdbuf();
  std::string doc = text.str();
  size_t section = doc.find("## An example session");
  size_t open = doc.find("```\n", section);
  size_t close = doc.find("```", open + 4);
  std::istringstream block(doc.substr(open + 4, close - open - 4));
  Example example;
  std::vector<std::string> lines;
  for (std::string line; std::getline(block, line);) lines.push_back(line);
  if (lines.size() < 2) return example;
  example.startLine = lines[0];
  for (size_t i = 2; i + 1 < lines.size(); i += 2)
    example.steps.emplace_back(lines[i], lines[i + 1]);
  return example;
}

// What differs from run to run: the port and the GUIDs.
std::string Steady(const std::string& line) {
  std::string steady = std::regex_replace(line, std::regex("127\\.0\\.0\\.1:[0-9]+"), "PORT");
  return std::regex_replace(steady, std::regex("[0-9a-f]{32}"), "GUID");
}

// The example runs on the shipped content, as a reader of the guide runs it, so a retuned balance
// shows here as an example to bring up to date.
TEST(AutomationDoc, TheExampleSessionPlaysAsDocumented) {
  Example example = FirstExample();
  ASSERT_NE(example.startLine.find("build/zorvik drive"), std::string::npos);
  ASSERT_GT(example.steps.size(), 20u);
  zorvik::testing::TempDir dir;
  std::string script;
  for (const auto& [command, answer] : example.steps) script += command + "\n";
  std::string options = example.startLine.substr(example.startLine.find("drive") + 5);
  options = std::regex_replace(options, std::regex("--data-dir [^ ]+"),
                               "--data-dir " + (dir.Path() / "data").string());
  // The documented line is a shell command: the shell reads its quoting.
  auto result = zorvik::testing::RunProcess(
      {"sh", "-c", "exec " ZORVIK_BINARY_DIR "/zorvik drive" + options}, script);
  ASSERT_EQ(result.exitCode, 0);
  std::istringstream answers(result.out);
  std::string ready;
  std::getline(answers, ready);
  EXPECT_NE(ready.find("\"ready\":true"), std::string::npos);
  for (const auto& [command, documented] : example.steps) {
    std::string answer;
    ASSERT_TRUE(std::getline(answers, answer)) << command;
    if (documented.find("…") != std::string::npos) continue;  // shortened in the text
    EXPECT_EQ(Steady(answer), Steady(documented)) << command;
  }
}

}  // namespace
