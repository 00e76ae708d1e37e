#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/resources.h"
#include "game/rules/tables/content_folder.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_tbl.h"
#include "game/scenes/game_session.h"
#include "support/fixture_content.h"
#include "support/run_process.h"
#include "support/temp_dir.h"
#include "tools/game_start.h"
#include "tools/sim/series.h"
#include "tools/sim/tables_hash.h"

namespace zorvik::tools::sim {
namespace {

using engine::Json;
using testing::RunProcess;
using testing::TempDir;

// The folder is a string macro set by the build and joined to the name at compile time, so the
// tests start the program from that build.
const std::string kZorvik = ZORVIK_BINARY_DIR "/zorvik";

// The tests' own content, so a retune of the shipped balance changes none of these runs.
const std::string kContent = testing::FixtureContent.string();

// A short run: two casual players of four game minutes, two at once.
int Simulate(const std::filesystem::path& out, const std::string& seed,
             std::vector<std::string> more = {}) {
  // 0.07 hours is 4.2 minutes of game time for each player.
  std::vector<std::string> args = {kZorvik,  "sim",       "--players", "2",      "--policy",
                                   "casual", "--hours",   "0.07",      "--seed", seed,
                                   "--jobs", "2",         "--content", kContent, "--no-plots",
                                   "--out",  out.string()};
  // Extra options go last, so a repeated one such as --policy comes after the default given above.
  args.insert(args.end(), more.begin(), more.end());
  return RunProcess(args).exitCode;
}

// A missing file yields a text that holds its path. Two runs that both lack a file therefore
// compare as different, where empty texts would match and hide the failure.
std::string Text(const std::filesystem::path& path) {
  return engine::Resources::ReadTextFile(path).value_or("<missing " + path.string() + ">");
}

TEST(SimRun, TheSameSeedPlaysTheSameGame) {
  TempDir first, second, other;
  ASSERT_EQ(Simulate(first.Path(), "7"), 0);
  ASSERT_EQ(Simulate(second.Path(), "7"), 0);
  ASSERT_EQ(Simulate(other.Path(), "8"), 0);
  for (int index : {0, 1}) {
    std::string series = Text(SeriesPath(first.Path(), "casual", index));
    // Parsing comes first, so that equal but unreadable files cannot pass. The last row then shows
    // that the game was really played.
    auto rows = ParseSeriesCsv(series);
    ASSERT_TRUE(rows) << series;
    EXPECT_GT(rows->back().HeroLevel, 2) << "the player bought and merged heroes";
    EXPECT_EQ(series, Text(SeriesPath(second.Path(), "casual", index)));
    EXPECT_EQ(Text(LevelsPath(first.Path(), "casual", index)),
              Text(LevelsPath(second.Path(), "casual", index)));
    // A different seed must change the series. Otherwise the equality above would also hold for a
    // simulation that ignored its seed.
    EXPECT_NE(series, Text(SeriesPath(other.Path(), "casual", index)));
  }
  EXPECT_NE(Text(SeriesPath(first.Path(), "casual", 0)),
            Text(SeriesPath(first.Path(), "casual", 1)))
      << "each player has a seed of its own";
  EXPECT_EQ(Text(first.Path() / "summary.json"), Text(second.Path() / "summary.json"));
}

// Every payment the game makes is told to the host ("getRedPocket"); the record's money at the
// end must be what was there at the start, plus those payments, less the ladder withdrawals.
TEST(SimRun, MoneyIsTheSumOfThePaidRewards) {
  TempDir out;
  ASSERT_EQ(RunProcess({kZorvik, "sim", "--players", "1", "--policy", "video", "--hours", "0.25",
                        "--seed", "3", "--content", kContent, "--no-plots", "--keep-records",
                        "--out", out.Path().string()})
                .exitCode,
            0);
  auto totals = engine::ParseJson(Text(out.Path() / "players" / "video_000.json"));
  ASSERT_TRUE(totals);
  auto dump = RunProcess({kZorvik, "save", "dump", "--content", kContent, "--data-dir",
                          (out.Path() / "records" / "video_000").string()});
  ASSERT_EQ(dump.exitCode, 0);
  auto record = engine::ParseJson(dump.out);
  ASSERT_TRUE(record);

  GameSession session({});
  ASSERT_TRUE(LoadTables(session));
  double ladder = 0;
  for (const Json& id : (*record)["WithDrawData"]["WithDrawList"])
    ladder += TableManager::GetTable<WithDrawTbl>()->GetDrawItemById(id.get<int>())->amount;

  double paid = (*totals)["paid_by_host"].get<double>();
  EXPECT_GT(paid, 0);
  EXPECT_GT((*record)["TotalADCount"].get<int>(), 0) << "the video watcher watched videos";
  // The daily benefits' videos fill their own bars and are not counted in the record.
  EXPECT_GE((*totals)["videos"].get<int>(), (*record)["TotalADCount"].get<int>());
  EXPECT_NEAR((*record)["Money"].get<double>() / 10000,
              (*totals)["start_money"].get<double>() + paid - ladder, 1e-6);
  auto series = ParseSeriesCsv(Text(SeriesPath(out.Path(), "video", 0)));
  ASSERT_TRUE(series);
  // The series gives yuan to the fen.
  EXPECT_NEAR(series->back().Money, (*record)["Money"].get<double>() / 10000, 0.005);
}

TEST(SimRun, BadOptionsAreRefused) {
  TempDir out;
  EXPECT_EQ(Simulate(out.Path(), "1", {"--policy", "reckless"}), 2);
  EXPECT_EQ(RunProcess({kZorvik, "sim", "--hours", "1", "--content", out.Path().string(), "--out",
                        out.Path().string()})
                .exitCode,
            2)
      << "a content folder without tables";
  EXPECT_NE(
      RunProcess({kZorvik, "sim", "--players", "0", "--hours", "1", "--out", out.Path().string()})
          .exitCode,
      0);
  EXPECT_NE(RunProcess({kZorvik, "sim", "--hours", "1"}).exitCode, 0) << "no --out";
  EXPECT_NE(RunProcess({kZorvik, "sim", "--out", out.Path().string()}).exitCode, 0) << "no --hours";
}

// An output folder holds one run: a second run into it is refused, --force clears the first
// one, and a folder of other files is never cleared.
TEST(SimRun, AnOutputFolderHoldsOneRunAndSaysWhatItWas) {
  TempDir out;
  ASSERT_EQ(Simulate(out.Path(), "7"), 0);
  auto run = engine::ParseJson(Text(out.Path() / "run.json"));
  ASSERT_TRUE(run);
  EXPECT_EQ((*run)["seed"], 7);
  EXPECT_EQ((*run)["policies"], Json::array({"casual"}));
  EXPECT_EQ((*run)["players"], 2);
  EXPECT_EQ((*run)["days"], 1);
  EXPECT_EQ((*run)["hours_per_day"], 0.07);
  EXPECT_EQ((*run)["content"], std::filesystem::canonical(kContent).string());
  EXPECT_EQ((*run)["tables_sha256"], TablesHash(testing::FixtureContent / "Config"));
  EXPECT_EQ((*run)["tables_sha256"].get<std::string>().size(), 64u);
  auto summary = engine::ParseJson(Text(out.Path() / "summary.json"));
  ASSERT_TRUE(summary);
  EXPECT_EQ((*summary)["run"], *run);

  std::string first = Text(out.Path() / "summary.json");
  EXPECT_EQ(Simulate(out.Path(), "8"), 2) << "a second run into the same folder";
  EXPECT_EQ(Text(out.Path() / "summary.json"), first);

  // One player this time: the first run's second player must not be left behind.
  ASSERT_EQ(RunProcess({kZorvik, "sim", "--players", "1", "--policy", "casual", "--hours", "0.07",
                        "--seed", "8", "--content", kContent + "/Config", "--no-plots", "--force",
                        "--out", out.Path().string()})
                .exitCode,
            0);
  EXPECT_FALSE(std::filesystem::exists(SeriesPath(out.Path(), "casual", 1)));
  EXPECT_TRUE(std::filesystem::exists(SeriesPath(out.Path(), "casual", 0)));
  summary = engine::ParseJson(Text(out.Path() / "summary.json"));
  ASSERT_TRUE(summary);
  EXPECT_EQ((*summary)["run"]["seed"], 8);
  EXPECT_EQ((*summary)["policies"]["casual"]["players"], 1);
  EXPECT_EQ((*summary)["run"]["content"], (*run)["content"])
      << "the Config folder names its content";

  TempDir notes;
  notes.Write("thesis.txt", "years of work");
  EXPECT_EQ(Simulate(notes.Path(), "7", {"--force"}), 2);
  EXPECT_EQ(Text(notes.Path() / "thesis.txt"), "years of work");
}

// --check turns a missed aim into a failed run; without it the run only says so.
TEST(SimRun, CheckFailsARunThatMissesAnAim) {
  TempDir plain, checked;
  // Four minutes of play never reach hero level 10: that aim is missed.
  ASSERT_EQ(Simulate(plain.Path(), "7"), 0);
  auto summary = engine::ParseJson(Text(plain.Path() / "summary.json"));
  ASSERT_TRUE(summary);
  bool missed = false;
  for (const Json& aim : (*summary)["aims"])
    if (aim["aim"] == "hero level 10, play minutes") missed = aim["holds"] == false;
  ASSERT_TRUE(missed);
  EXPECT_EQ(Simulate(checked.Path(), "7", {"--check"}), 3);
  EXPECT_EQ(Text(checked.Path() / "summary.json"), Text(plain.Path() / "summary.json"))
      << "the gate writes the same run";
}

}  // namespace
}  // namespace zorvik::tools::sim
