/*
 * Hands a whole script of JSON commands to one `zorvik drive` run and checks the answers by
 * position. Drive returns after the process has ended, so nothing can react to an answer midway.
 * Index 0 is the ready line, which puts the answer to script line n at index n. The clock is fixed
 * at launch in the tests that compare times, and state carries from one run to the next only
 * through a shared data folder.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "support/fixture_content.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

using zorvik::engine::Json;

namespace {

// Runs a drive session over a script file and returns its answers, one JSON object per line.
std::vector<Json> Drive(const zorvik::testing::TempDir& dir, const std::string& script,
                        const std::vector<std::string>& options = {}) {
  dir.Write("script.jsonl", script);
  std::vector<std::string> arguments = {ZORVIK_BINARY_DIR "/zorvik", "drive", "--content",
                                        zorvik::testing::FixtureContent.string()};
  // The caller's options follow the fixed arguments, so they reach the drive command after its
  // content folder.
  arguments.insert(arguments.end(), options.begin(), options.end());
  auto result = zorvik::testing::RunProcess(arguments, script);
  EXPECT_EQ(result.exitCode, 0);
  std::vector<Json> answers;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    auto json = zorvik::engine::ParseJson(line);
    // A line that does not parse is reported and then dropped, which moves later answers down by
    // one. That is why the tests assert the number of answers before they index into them.
    EXPECT_TRUE(json) << line;
    if (json) answers.push_back(*json);
  }
  return answers;
}

TEST(Drive, AnswersEveryLineAndRefusesBadOnesClearly) {
  zorvik::testing::TempDir dir;
  auto answers = Drive(dir,
                       "{\"cmd\":\"advance\",\"frames\":60}\n"
                       "this is not json\n"
                       "{\"cmd\":\"fly\"}\n"
                       "{\"cmd\":\"click\",\"path\":\"no/such/object\"}\n"
                       "{\"cmd\":\"advance\",\"seconds\":-1}\n"
                       "{\"cmd\":\"clock\",\"set\":\"2026-02-30 10:00:00\"}\n"
                       "{\"cmd\":\"player\",\"fields\":[\"NoSuchMember\"]}\n"
                       "{\"cmd\":\"drag\",\"from\":\"Grid/0\",\"to\":\"Grid/99\"}\n"
                       "{\"cmd\":\"quit\"}\n"
                       "{\"cmd\":\"advance\",\"frames\":1}\n",
                       {"--no-server", "--clock", "2026-12-23 10:00:00"});
  ASSERT_EQ(answers.size(), 10u);  // the ready line, then one answer per command up to quit
  EXPECT_EQ(answers[0]["ready"], true);
  EXPECT_EQ(answers[1]["ok"], true);
  // Sixty frames end at 61, so the counter already stands at 1 when the first command arrives.
  EXPECT_EQ(answers[1]["frame"], 61);
  // These are the seven bad lines, from the text that is not JSON to the drag onto a missing cell.
  // The session has to survive each one for the next to be answered.
  for (int i = 2; i <= 8; ++i) {
    EXPECT_EQ(answers[i]["ok"], false) << i;
    EXPECT_FALSE(answers[i]["error"].get<std::string>().empty());
  }
  EXPECT_EQ(answers[4]["error"], "no object at 'no/such/object'");
  // Grid/0 exists and Grid/99 does not, so the error has to name the end of the drag that is
  // missing.
  EXPECT_EQ(answers[8]["error"], "no object at 'Grid/99'");
  EXPECT_EQ(answers[9]["ok"], true);
}

TEST(Drive, ClockSeedAndRecordsAreScriptable) {
  zorvik::testing::TempDir dir;
  std::string script =
      "{\"cmd\":\"clock\"}\n"
      "{\"cmd\":\"advance\",\"seconds\":10}\n"
      "{\"cmd\":\"clock\",\"move\":86400}\n"
      "{\"cmd\":\"player\"}\n"
      "{\"cmd\":\"host.calls\"}\n"
      "{\"cmd\":\"host.calls\"}\n";
  // The data folder must stay the last entry: the runs below switch folders by overwriting
  // options.back().
  std::vector<std::string> options = {
      "--no-server", "--clock",    "2026-12-23 10:00:00",         "--seed",
      "42",          "--data-dir", (dir.Path() / "data").string()};
  auto first = Drive(dir, script, options);
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(first[1]["now"], "2026-12-23 10:00:00");
  // Ten seconds played and 86400 moved add up: 10:00:00 on the 23rd becomes 10:00:10 on the 24th.
  EXPECT_EQ(first[3]["now"], "2026-12-24 10:00:10");
  // The login time keeps the moment of launch; moving the clock afterwards does not touch it.
  EXPECT_EQ(first[4]["record"]["LoginDateTime"], "2026-12-23 10:00:00");
  ASSERT_FALSE(first[5]["calls"].empty());
  EXPECT_EQ(first[5]["calls"][0]["method"], "SDKRegister");
  EXPECT_TRUE(first[6]["calls"].empty());  // only what came since the last read

  // A fresh folder holds no record to load, so an equal nickname can only come from the equal
  // seed.
  zorvik::testing::TempDir other;
  options.back() = (other.Path() / "data").string();
  auto again = Drive(other, script, options);
  options.back() = (dir.Path() / "data").string();
  ASSERT_EQ(again.size(), 7u);
  EXPECT_EQ(again[4]["record"]["NickName"], first[4]["record"]["NickName"]);  // same seed

  // Back on the first folder, the player is loaded instead of created: the Id is the same and
  // IsNewPlayer has turned false. The whole record is compared, so the answer may hold nothing
  // beyond the two fields asked for.
  auto resumed = Drive(dir, "{\"cmd\":\"player\",\"fields\":[\"Id\",\"IsNewPlayer\"]}\n", options);
  ASSERT_EQ(resumed.size(), 2u);
  EXPECT_EQ(resumed[1]["record"], Json({{"Id", first[4]["record"]["Id"]}, {"IsNewPlayer", false}}));
}

}  // namespace

namespace {

TEST(Drive, OpensViewsByNameAndReadsTheBattleAndTheSounds) {
  zorvik::testing::TempDir dir;
  auto answers = Drive(dir,
                       "{\"cmd\":\"show\",\"view\":\"ui_getmoney\",\"args\":[50,2]}\n"
                       "{\"cmd\":\"objects\",\"path\":\"ui_getmoney/Panel/MoneyCount\"}\n"
                       "{\"cmd\":\"show\",\"view\":\"ui_nothing\"}\n"
                       "{\"cmd\":\"show\",\"view\":\"ui_reward\",\"args\":[{\"a\":1}]}\n"
                       "{\"cmd\":\"sounds\"}\n"
                       "{\"cmd\":\"click\",\"path\":\"ui_getmoney/Panel/AdDoubleGetBtn\"}\n"
                       "{\"cmd\":\"sounds\"}\n"
                       "{\"cmd\":\"sounds\"}\n"
                       "{\"cmd\":\"advance\",\"seconds\":1}\n"
                       "{\"cmd\":\"battle\"}\n",
                       {"--no-server", "--clock", "2026-12-23 10:00:00", "--seed", "3"});
  // Ten commands and the ready line. There is no quit in this script; the session ends with its
  // input and still has to exit with 0.
  ASSERT_EQ(answers.size(), 11u);
  EXPECT_EQ(answers[1]["current"], "ui_getmoney");
  EXPECT_EQ(answers[1]["history"], Json::array({"ui_getmoney"}));
  // The first view argument, 50, is what the label shows, which proves that arguments reach the
  // view.
  EXPECT_EQ(answers[2]["objects"][0]["text"], "50");
  EXPECT_EQ(answers[3]["error"], "no view 'ui_nothing'");
  EXPECT_EQ(answers[4]["ok"], false);
  EXPECT_EQ(answers[4]["error"], "a view argument is a number, a text, a flag or null");

  // What played since the start, then the tap's click: each sound is read once.
  auto clips = [](const Json& answer) {
    std::vector<std::string> names;
    for (const Json& sound : answer["sounds"]) names.push_back(sound["clip"]);
    return names;
  };
  // What has played by now is not fixed, so only the shape is checked. Reading it empties the
  // list, which lets the next read hold the click alone.
  EXPECT_TRUE(answers[5]["sounds"].is_array());
  EXPECT_EQ(clips(answers[7]), std::vector<std::string>{"click"});
  EXPECT_EQ(answers[7]["sounds"][0]["volume"], 1.0);
  EXPECT_TRUE(clips(answers[8]).empty());

  const Json& battle = answers[10];
  EXPECT_EQ(battle["level"], 1);
  EXPECT_EQ(battle["wave"], 1);
  EXPECT_EQ(battle["pause"], false);
  // The lists are asserted to be filled because the loops over them would pass on empty ones.
  ASSERT_FALSE(battle["heroes"].empty());
  for (const Json& hero : battle["heroes"]) EXPECT_TRUE(hero.is_null() || hero.is_number());
  ASSERT_FALSE(battle["enemies"].empty());
  for (const Json& enemy : battle["enemies"]) {
    EXPECT_TRUE(enemy["type"].is_number());
    EXPECT_GE(enemy["level"].get<int>(), 1);
    // Health is read as 64 bits so that a large value is not cut down before the comparison.
    EXPECT_GT(enemy["health"].get<int64_t>(), 0);
    EXPECT_EQ(enemy["state"], "walking");
  }
}

}  // namespace
