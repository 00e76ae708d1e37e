#include <gtest/gtest.h>

#include "tools/sim/series.h"
#include "tools/sim/summary.h"

namespace zorvik::tools::sim {
namespace {

using engine::Json;

// Two casual players over two days, written by hand so every figure can be worked out on paper.
std::vector<PlayerRun> TwoCasualPlayers() {
  PlayerRun first{"casual", 0, {}, {}};
  //                time day lvl hero plv money withdrawn energy videos defeats
  first.Series = {{0, 1, 1, 1, 1, 0, 0, 40, 0, 0},
                  {300, 1, 3, 6, 2, 0.2, 0, 30, 2, 1},
                  {600, 1, 5, 10, 3, 0.5, 0.3, 20, 4, 1},
                  {900, 2, 7, 12, 4, 0.4, 0.6, 20, 8, 2}};
  first.Levels = {{20, 1, 1, true, 20},  {35, 1, 2, false, 5},   {60, 1, 2, true, 25},
                  {90, 1, 3, false, 30}, {120, 1, 3, false, 30}, {150, 1, 3, false, 30},
                  {200, 1, 3, true, 50}, {900, 2, 60, false, 40}};
  PlayerRun second{"casual", 1, {}, {}};
  second.Series = {{0, 1, 1, 1, 1, 0, 0, 40, 0, 0},
                   {1200, 1, 4, 10, 3, 0.9, 0, 10, 0, 0},
                   {1800, 2, 6, 11, 4, 1.2, 0, 5, 0, 0}};
  second.Levels = {{30, 1, 1, true, 30}, {60, 1, 2, true, 30}, {90, 1, 3, true, 30}};
  return {first, second};
}

TEST(SimSummary, PercentilesInterpolateBetweenRanks) {
  EXPECT_DOUBLE_EQ(Percentile({}, 0.5), 0);
  EXPECT_DOUBLE_EQ(Percentile({7}, 0.9), 7);
  EXPECT_DOUBLE_EQ(Percentile({4, 1, 3, 2}, 0.5), 2.5);
  EXPECT_DOUBLE_EQ(Percentile({10, 20}, 0.1), 11);
  EXPECT_DOUBLE_EQ(Percentile({10, 20}, 0.9), 19);
}

TEST(SimSummary, FiguresComeFromTheSeries) {
  auto runs = TwoCasualPlayers();
  EXPECT_EQ(LongestDefeatStreak(runs[0].Levels, 50), 3);  // level 60's defeat is past the bound
  EXPECT_EQ(MinutesToHeroLevel(runs[0].Series, 10), 10);
  EXPECT_EQ(MinutesToHeroLevel(runs[1].Series, 12), std::nullopt);

  Json summary = Summarize(runs, {40});
  const Json& casual = summary["policies"]["casual"];
  EXPECT_EQ(casual["players"], 2);
  // Hero level 10 at 10 and at 20 minutes.
  EXPECT_DOUBLE_EQ(casual["minutes_to_hero_level"]["10"]["p50"].get<double>(), 15);
  // Hero level 12: one player after 15 minutes, the other never; the median player never did.
  EXPECT_EQ(casual["minutes_to_hero_level"]["12"]["count"], 1);
  EXPECT_TRUE(casual["minutes_to_hero_level"]["12"]["p50"].is_null());
  // Only the first player withdrew, on day 1 after 10 minutes.
  EXPECT_EQ(casual["first_withdrawal"]["players_withdrawing"], 1);
  EXPECT_DOUBLE_EQ(casual["first_withdrawal"]["play_minutes"]["p50"].get<double>(), 10);
  // By the end of day 2: 0.6 and 0 yuan withdrawn, 0.4 and 1.2 held.
  const Json& day2 = casual["by_day"][1];
  EXPECT_DOUBLE_EQ(day2["withdrawn"]["p50"].get<double>(), 0.3);
  EXPECT_DOUBLE_EQ(day2["money"]["p90"].get<double>(), 1.12);
  // Level 2 was lost after 5 seconds: the one quick level.
  EXPECT_EQ(casual["levels_decided_within_10s"]["lost"], 1);
  EXPECT_EQ(casual["levels_decided_within_10s"]["won"], 0);
  // Defeats on levels 1 to 3: four for the first player, none for the second.
  EXPECT_DOUBLE_EQ(casual["defeats_on_first_three_levels"]["p50"].get<double>(), 2);
  EXPECT_EQ(casual["longest_defeat_streak_before_level_50"]["max"], 3);
  // Only the first player watched videos: 0.6 yuan over 8 videos is 75 per 1,000.
  const Json& perThousand = casual["yuan_per_1000_videos"];
  EXPECT_DOUBLE_EQ(perThousand["withdrawn"]["p50"].get<double>(), 75);
  EXPECT_DOUBLE_EQ(perThousand["withdrawn_and_held"]["p50"].get<double>(), 125);
  EXPECT_DOUBLE_EQ(perThousand["margin_at_median"].get<double>(), -35);
}

TEST(SimSummary, AimsSayWhetherTheyHold) {
  Json summary = Summarize(TwoCasualPlayers(), {40});
  std::map<std::string, Json> aims;
  for (const Json& aim : summary["aims"]) aims[aim["aim"].get<std::string>()] = aim;
  EXPECT_EQ(aims["hero level 10, play minutes"]["holds"], true);  // a median of 15
  EXPECT_EQ(aims["first withdrawal, day of play"]["holds"], true);
  EXPECT_EQ(aims["levels won or lost within 10 s"]["holds"], false);
  EXPECT_EQ(aims["defeats on the first three levels"]["holds"], false);
  EXPECT_TRUE(aims["yuan withdrawn per 1000 videos"]["holds"].is_null());
  EXPECT_EQ(aims["yuan withdrawn per 1000 videos"]["target"],
            "stated beside the revenue of 40.0 (margin -35.0)");
  EXPECT_TRUE(aims["yuan withdrawn by the end of day 2"]["holds"].is_null());
  EXPECT_FALSE(aims.contains("longest defeat streak before level 50"));  // a careful player's aim
}

TEST(SimSeries, CsvReadsBackAndRefusesOtherTables) {
  auto runs = TwoCasualPlayers();
  auto series = ParseSeriesCsv(SeriesCsv(runs[0].Series));
  ASSERT_TRUE(series);
  ASSERT_EQ(series->size(), runs[0].Series.size());
  EXPECT_DOUBLE_EQ((*series)[2].Withdrawn, 0.3);
  EXPECT_EQ((*series)[3].Day, 2);
  auto levels = ParseLevelsCsv(LevelsCsv(runs[0].Levels));
  ASSERT_TRUE(levels);
  EXPECT_FALSE((*levels)[1].Won);
  EXPECT_DOUBLE_EQ((*levels)[1].Seconds, 5);

  std::string header = SeriesCsv({}).substr(0, SeriesCsv({}).find('\n') + 1);
  for (std::string bad : {std::string("time,day\n1,1\n"), header + "1,1,1\n",
                          header + "1,1,1,1,1,x,0,0,0,0\n", std::string()})
    EXPECT_FALSE(ParseSeriesCsv(bad)) << bad;
}

}  // namespace
}  // namespace zorvik::tools::sim
