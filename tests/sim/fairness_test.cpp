#include "tools/sim/fairness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/sim/summary.h"

namespace zorvik::tools::sim {
namespace {

using engine::Json;

SeriesRow Sample(double time, int gifts, double withdrawn = 0) {
  SeriesRow row;
  row.Time = time;
  row.Withdrawn = withdrawn;
  row.Gifts = gifts;
  return row;
}

LevelRow Level(int gameLevel, bool won, bool inGuide = false) {
  return {0, 1, gameLevel, won, 20, inGuide};
}

TEST(SimFairness, GiftsAreWeighedByHowLongTheyWaited) {
  // 0 gifts for 100 s, 5 for 10 s, 1 for 200 s: the grid held at most 1 gift for most of the
  // time, though most samples hold 5.
  std::vector<SeriesRow> series = {Sample(0, 0),   Sample(100, 5), Sample(102, 5),
                                   Sample(104, 5), Sample(110, 1), Sample(310, 1)};
  EXPECT_EQ(MedianGifts(series), 1);
  EXPECT_EQ(MostGifts(series), 5);
  EXPECT_EQ(MedianGifts({}), 0);
  EXPECT_EQ(MedianGifts({Sample(0, 3)}), 3);
}

TEST(SimFairness, AimsJudgeTheWorstPlayerOrTheMedianOne) {
  // One player loses level 1 while the guide is on, then three levels in a row below level 20;
  // its grid fills with gifts for most of its play and it never withdraws. The other is fair.
  PlayerRun unfair{"reader", 0, {}, {}};
  unfair.Levels = {Level(1, false, true), Level(1, true, true), Level(8, false), Level(7, false),
                   Level(6, false),       Level(6, true),       Level(30, false)};
  unfair.Series = {Sample(0, 0), Sample(60, 12), Sample(3000, 12)};
  PlayerRun fair{"reader", 1, {}, {}};
  fair.Levels = {Level(1, true, true), Level(2, false), Level(2, false), Level(2, true)};
  fair.Series = {Sample(0, 0), Sample(600, 1, 0.3), Sample(3000, 2, 0.3)};

  Json summary = Summarize({unfair, fair}, {40});
  std::map<std::string, Json> aims;
  for (const Json& aim : summary["aims"]) aims[aim["aim"].get<std::string>()] = aim;
  struct Case {
    const char* aim;
    Json figure;
    bool holds;
  };
  for (const Case& c : std::vector<Case>{
           {"levels lost during the guide, most of any player", 1, false},
           {"longest defeat streak before level 20, most of any player", 3, false},
           {"gifts on the grid at once, most of any player", 12, false},
           // Medians of 12 and 1 gifts; of 10 minutes and never.
           {"gifts on the grid at the median", 6.5, false},
           {"first withdrawal, play minutes", nullptr, false},
       }) {
    SCOPED_TRACE(c.aim);
    ASSERT_TRUE(aims.contains(c.aim));
    EXPECT_EQ(aims[c.aim]["figure"], c.figure);
    EXPECT_EQ(aims[c.aim]["holds"], c.holds);
  }

  Json fairOnly = Summarize({fair}, {40});
  for (const Json& aim : fairOnly["aims"]) {
    if (aim["holds"].is_null()) continue;
    EXPECT_EQ(aim["holds"], true) << aim["aim"];
  }
}

}  // namespace
}  // namespace zorvik::tools::sim
