#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorvik::tools::sim {

// One sample of a simulated player: written every few seconds of play and whenever a counter
// moves. Time is the player's play time in seconds, summed over its sessions.
struct SeriesRow {
  double Time = 0;
  int Day = 1;
  int GameLevel = 0;
  int HeroLevel = 0;  // the best hero ever merged
  int PlayerLevel = 0;
  double Money = 0;      // yuan held
  double Withdrawn = 0;  // yuan taken out, all kinds of withdrawal
  int Energy = 0;
  int Videos = 0;  // rewarded videos watched to the end, of every kind
  int Defeats = 0;
  int Gifts = 0;  // red bags waiting on the grid
};

// One level played to its end.
struct LevelRow {
  double Time = 0;  // play time when the level ended
  int Day = 1;
  int GameLevel = 0;
  bool Won = false;
  double Seconds = 0;    // from the level's first wave to its end
  bool InGuide = false;  // it ended while the first-time guide was still on
};

// Everything a simulated player leaves behind.
struct PlayerRun {
  std::string Policy;
  int Index = 0;
  std::vector<SeriesRow> Series;
  std::vector<LevelRow> Levels;
};

// Decimals a figure is given with: what its unit means, no more.
constexpr int kSecondDecimals = 1;
constexpr int kMinuteDecimals = 1;  // minutes and days of play
constexpr int kYuanDecimals = 2;    // whole fen
constexpr int kCountDecimals = 1;   // levels, videos, defeats: a median may fall between two

// `value` rounded to `decimals`, half to even.
double Rounded(double value, int decimals);

// A player's name in file and folder names: POLICY_NNN.
std::string PlayerName(const std::string& policy, int index);

// players/POLICY_NNN.csv and players/POLICY_NNN_levels.csv under the output folder.
std::filesystem::path SeriesPath(const std::filesystem::path& out, const std::string& policy,
                                 int index);
std::filesystem::path LevelsPath(const std::filesystem::path& out, const std::string& policy,
                                 int index);

// Times in seconds to 0.1, yuan to 0.01: what they mean, not the float's last digits.
std::string SeriesCsv(const std::vector<SeriesRow>& rows);
std::string LevelsCsv(const std::vector<LevelRow>& rows);
// None when the text is not such a table (a header of other columns, a short or bad row).
std::optional<std::vector<SeriesRow>> ParseSeriesCsv(const std::string& text);
std::optional<std::vector<LevelRow>> ParseLevelsCsv(const std::string& text);

bool WriteText(const std::filesystem::path& path, const std::string& text);

// Both files of one player; none (with the reason) when either is missing or unreadable.
std::optional<PlayerRun> ReadPlayerRun(const std::filesystem::path& out, const std::string& policy,
                                       int index, std::string& error);

}  // namespace zorvik::tools::sim
