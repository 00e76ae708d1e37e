/*
 * Turns a simulated player's samples and level results into CSV text and back, and keeps that text
 * on disk. Writing goes from rows through SeriesCsv or LevelsCsv to WriteText; reading goes from
 * ReadPlayerRun through the two parsers, which share ParseCsv. The header constants tie both
 * directions together: the writers emit them and the parsers demand them exactly. Changing a
 * column therefore means changing the header, the writer, the parser's cell indices and its column
 * count together.
 */
#include "tools/sim/series.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/resources.h"

namespace zorvik::tools::sim {

namespace {

constexpr const char* kSeriesHeader =
    "time,day,game_level,hero_level,player_level,money,withdrawn,energy,videos,defeats,gifts";
constexpr const char* kLevelsHeader = "time,day,game_level,won,seconds,guide";

// The value rounded to `decimals`, in the shortest text that reads back as it.
std::string Number(double value, int decimals) {
  char text[32];
  // Trailing zeros vanish (12.04 to one decimal gives "12") and large round values may take an
  // exponent (100000 gives "1e+05"); Parse reads both forms.
  auto [end, error] = std::to_chars(text, text + sizeof text, Rounded(value, decimals));
  return error == std::errc() ? std::string(text, end) : "0";
}

// Splits on bare commas, with no quoting. An empty last cell is dropped, so "1,2," gives two cells
// and fails the column count in ParseCsv.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  return cells;
}

// The whole cell must be the number: "", " 5", "12x", "3.5" for an int and out-of-range values all
// fail.
template <class T>
bool Parse(const std::string& text, T& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// One bad row rejects the whole table, while a header with no rows gives an empty table rather
// than none.
template <class Row, class Fill>
std::optional<std::vector<Row>> ParseCsv(const std::string& text, const char* header,
                                         size_t columns, Fill fill) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != header) return std::nullopt;
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto cells = Cells(line);
    Row row;
    // The count is checked first, so `fill` may index its cells without bounds checks.
    if (cells.size() != columns || !fill(cells, row)) return std::nullopt;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

double Rounded(double value, int decimals) {
  double scale = std::pow(10.0, decimals);
  // For example, 0.125 to two decimals becomes 12.5, then 12, then 0.12.
  double rounded = std::nearbyint(value * scale) / scale;  // the default mode: half to even
  return rounded == 0 ? 0 : rounded;                       // no "-0"
}

std::string PlayerName(const std::string& policy, int index) {
  char number[16];
  // Pads to three digits but never cuts: 7 gives "_007" and 1000 gives "_1000".
  std::snprintf(number, sizeof number, "%03d", index);
  return policy + "_" + number;
}

std::filesystem::path SeriesPath(const std::filesystem::path& out, const std::string& policy,
                                 int index) {
  return out / "players" / (PlayerName(policy, index) + ".csv");
}

std::filesystem::path LevelsPath(const std::filesystem::path& out, const std::string& policy,
                                 int index) {
  return out / "players" / (PlayerName(policy, index) + "_levels.csv");
}

std::string SeriesCsv(const std::vector<SeriesRow>& rows) {
  std::string text = std::string(kSeriesHeader) + "\n";
  for (const SeriesRow& r : rows)
    text += Number(r.Time, kSecondDecimals) + "," + std::to_string(r.Day) + "," +
            std::to_string(r.GameLevel) + "," + std::to_string(r.HeroLevel) + "," +
            std::to_string(r.PlayerLevel) + "," + Number(r.Money, kYuanDecimals) + "," +
            Number(r.Withdrawn, kYuanDecimals) + "," + std::to_string(r.Energy) + "," +
            std::to_string(r.Videos) + "," + std::to_string(r.Defeats) + "," +
            std::to_string(r.Gifts) + "\n";
  return text;
}

std::string LevelsCsv(const std::vector<LevelRow>& rows) {
  std::string text = std::string(kLevelsHeader) + "\n";
  for (const LevelRow& r : rows)
    text += Number(r.Time, kSecondDecimals) + "," + std::to_string(r.Day) + "," +
            std::to_string(r.GameLevel) + "," + (r.Won ? "1" : "0") + "," +
            Number(r.Seconds, kSecondDecimals) + "," + (r.InGuide ? "1" : "0") + "\n";
  return text;
}

std::optional<std::vector<SeriesRow>> ParseSeriesCsv(const std::string& text) {
  return ParseCsv<SeriesRow>(
      text, kSeriesHeader, 11, [](const std::vector<std::string>& c, SeriesRow& r) {
        return Parse(c[0], r.Time) && Parse(c[1], r.Day) && Parse(c[2], r.GameLevel) &&
               Parse(c[3], r.HeroLevel) && Parse(c[4], r.PlayerLevel) && Parse(c[5], r.Money) &&
               Parse(c[6], r.Withdrawn) && Parse(c[7], r.Energy) && Parse(c[8], r.Videos) &&
               Parse(c[9], r.Defeats) && Parse(c[10], r.Gifts);
      });
}

std::optional<std::vector<LevelRow>> ParseLevelsCsv(const std::string& text) {
  return ParseCsv<LevelRow>(
      text, kLevelsHeader, 6, [](const std::vector<std::string>& c, LevelRow& r) {
        // Flags go through ints because from_chars has no bool form; anything but 0 or 1 rejects
        // the row.
        int won = 0, guide = 0;
        bool ok = Parse(c[0], r.Time) && Parse(c[1], r.Day) && Parse(c[2], r.GameLevel) &&
                  Parse(c[3], won) && Parse(c[4], r.Seconds) && (won == 0 || won == 1) &&
                  Parse(c[5], guide) && (guide == 0 || guide == 1);
        r.Won = won == 1;
        r.InGuide = guide == 1;
        return ok;
      });
}

// Writes beside the target and then renames over it, so a failed write leaves the previous file as
// it was.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  // A folder that could not be made shows up as a failed open below.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::filesystem::path part = path;
  part += ".part";
  {
    // Binary mode keeps "\n" from becoming "\r\n" on Windows, where a leftover "\r" would break
    // the header match.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    // Flushing brings out late write errors, such as a full disk, before the rename. The block
    // then closes the file first, since Windows may refuse to rename an open one.
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  return !error;
}

std::optional<PlayerRun> ReadPlayerRun(const std::filesystem::path& out, const std::string& policy,
                                       int index, std::string& error) {
  PlayerRun run{policy, index, {}, {}};
  auto seriesText = engine::Resources::ReadTextFile(SeriesPath(out, policy, index));
  auto levelsText = engine::Resources::ReadTextFile(LevelsPath(out, policy, index));
  auto series = seriesText ? ParseSeriesCsv(*seriesText) : std::nullopt;
  auto levels = levelsText ? ParseLevelsCsv(*levelsText) : std::nullopt;
  // A file that cannot be read and one that does not parse both end here; `error` is set only on
  // this path.
  if (!series || !levels) {
    error = "the series of " + policy + " player " + std::to_string(index) +
            " is missing or unreadable";
    return std::nullopt;
  }
  run.Series = std::move(*series);
  run.Levels = std::move(*levels);
  return run;
}

}  // namespace zorvik::tools::sim
