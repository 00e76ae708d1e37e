/*
 * Runs the built zorvik program to compare two simulation runs and checks the HTML report it
 * writes. The suite simulates both runs once, and the tests share them and write their reports to
 * temporary folders of their own. One test reads the report as text and tries the refusals, which
 * exit with code 2. The other opens it in a headless browser and checks the page's text and the
 * pixels of a screenshot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/resources.h"
#include "support/fixture_content.h"
#include "support/headless_browser.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace zorvik::tools::sim {
namespace {

using engine::Json;
using testing::RunProcess;
using testing::TempDir;

const std::string kZorvik = ZORVIK_BINARY_DIR "/zorvik";

// An unreadable file gives an empty string, so the failure shows up in the checks that use the
// text.
std::string Text(const std::filesystem::path& path) {
  return engine::Resources::ReadTextFile(path).value_or("");
}

// The page's text: every tag taken out.
std::string Untagged(const std::string& page) {
  // The opening bracket is tested before the character is added and the closing one after, so
  // neither is kept: "a<b>c" gives "ac". Neighbouring table cells run together without a space.
  std::string text;
  bool inTag = false;
  for (char c : page) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
  }
  return text;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Two short runs of two casual players on the tests' own content, on two seeds.
class SimCompare : public ::testing::Test {
 protected:
  // Runs once before the first test, as simulating is the costly part. The tests must only read
  // these two folders. 0.07 hours is 252 seconds of play.
  static void SetUpTestSuite() {
    folder = new TempDir;
    for (auto [name, seed] : {std::pair{"before", "7"}, std::pair{"after", "8"}})
      ASSERT_EQ(
          RunProcess({kZorvik, "sim", "--players", "2", "--policy", "casual", "--hours", "0.07",
                      "--seed", seed, "--jobs", "2", "--content", testing::FixtureContent.string(),
                      "--no-plots", "--out", (folder->Path() / name).string()})
              .exitCode,
          0);
  }
  static void TearDownTestSuite() { delete folder; }

  // The folder's name is also the run's name in the report, so "before" and "after" come back in
  // its title and rows.
  static std::filesystem::path Run(const char* name) { return folder->Path() / name; }
  // Returns the program's exit code: 0 when the report is written, 2 when the comparison is
  // refused.
  static int Compare(const std::filesystem::path& report, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {
        kZorvik, "sim",          "compare", Run("before").string(), Run("after").string(),
        "--out", report.string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunProcess(args).exitCode;
  }

  // A pointer, so that the folder is made in SetUpTestSuite and deleted in TearDownTestSuite
  // rather than living as long as the program.
  static TempDir* folder;
};
TempDir* SimCompare::folder = nullptr;

TEST_F(SimCompare, TheReportIsOneFileWithEveryAimOfBothRuns) {
  TempDir out;
  auto report = out.Path() / "report.html";
  ASSERT_EQ(Compare(report), 0);
  std::string page = Text(report);
  // Self-contained: the six plots are embedded, nothing is fetched.
  EXPECT_EQ(Count(page, "<img "), 6u);
  EXPECT_EQ(Count(page, "src=\"data:image/png;base64,"), 6u);
  // "https:" does not contain "http:", so both are listed. The embedded images cannot set this
  // off, because base64 uses neither a colon nor "<".
  for (const char* outside : {"http:", "https:", "file:", "<link", "<script"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  for (const char* name : {"before", "after"}) {
    auto summary = engine::ParseJson(Text(Run(name) / "summary.json"));
    ASSERT_TRUE(summary);
    EXPECT_NE(page.find((*summary)["run"]["tables_sha256"].get<std::string>()), std::string::npos);
    for (const Json& aim : (*summary)["aims"])
      EXPECT_NE(page.find(aim["aim"].get<std::string>()), std::string::npos) << aim.dump();
  }

  // Relies on the report written at the start of this test.
  EXPECT_EQ(Compare(report), 2) << "an existing report is kept";
  EXPECT_EQ(Compare(report, {"--force"}), 0);
  // The folder holds only report.html. The output name other.html is new, so an existing report
  // cannot be the reason for this refusal or the next.
  EXPECT_EQ(RunProcess({kZorvik, "sim", "compare", Run("before").string(), out.Path().string(),
                        "--out", (out.Path() / "other.html").string()})
                .exitCode,
            2)
      << "a folder that holds no run";
  EXPECT_EQ(RunProcess({kZorvik, "sim", "compare", Run("before").string(), "--out",
                        (out.Path() / "other.html").string()})
                .exitCode,
            2)
      << "one run alone";
}

// The report as a browser shows it: both runs' curves in the screenshot, the aims table and
// both runs' seeds in the page's text.
TEST_F(SimCompare, AHeadlessBrowserShowsBothRunsAndTheAims) {
  auto program = testing::HeadlessBrowser::Find();
  if (!program) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
  testing::HeadlessBrowser browser(*program);
  TempDir out;
  auto report = out.Path() / "report.html";
  ASSERT_EQ(Compare(report), 0);

  auto dom = browser.Dom(report);
  ASSERT_TRUE(dom);
  std::string text = Untagged(*dom);
  for (const char* shown : {"zorvik sim compare: before vs after", "after − before",
                            "hero level 10, play minutes", "first withdrawal, day of play"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  // The browser rebuilds the page from its own parse, so equal counts mean that it neither lost
  // nor added a row.
  EXPECT_EQ(Count(*dom, "<tr>"), Count(Text(report), "<tr>")) << "every row is in the page";
  // Each run's row of the runs table: its name, its folder, then its seed.
  for (auto [name, seed] : {std::pair{"before", "7"}, std::pair{"after", "8"}}) {
    size_t row = dom->find("<tr><td>" + std::string(name) + "</td>");
    ASSERT_NE(row, std::string::npos) << name;
    // Cut at the end of this row, so the other run's seed cannot satisfy the check.
    std::string cells = dom->substr(row, dom->find("</tr>", row) - row);
    // The seed must fill a whole cell that follows another; a 7 inside 0.07 or a folder name does
    // not match.
    EXPECT_NE(cells.find("</td><td>" + std::string(seed) + "</td>"), std::string::npos) << cells;
  }

  // The first plot (progress) lies below the tables: a tall window takes it in. The casual
  // policy's orange is drawn as two lines, solid and dashed, in each of its three panels.
  auto png = out.Path() / "report.png";
  ASSERT_TRUE(browser.Screenshot(report, png, 1400, 2400));
  // The script drops the alpha channel and prints three numbers: the pixels near the orange, the
  // image rows that contain any of them, and the pixels that are not nearly white. The 0.08
  // tolerance per channel leaves room for smoothed line edges.
  auto pixels =
      RunProcess({"/usr/bin/python3", "-c",
                  "import sys, numpy, matplotlib.image as m\n"
                  "p = m.imread(sys.argv[1])[:, :, :3]\n"
                  "orange = numpy.all(numpy.abs(p - [1.0, 0.498, 0.055]) < 0.08, axis=2)\n"
                  "white = numpy.all(p > 0.97, axis=2)\n"
                  "print(int(orange.sum()), int(orange.any(axis=1).sum()), int((~white).sum()))\n",
                  png.string()});
  ASSERT_EQ(pixels.exitCode, 0);
  std::istringstream figures(pixels.out);
  // Missing output leaves zeros, which fail the checks below.
  long orange = 0, orangeRows = 0, drawn = 0;
  figures >> orange >> orangeRows >> drawn;
  EXPECT_GT(orange, 2000) << "the curves are drawn";
  // A flat line could have many orange pixels, but would cover only a few image rows.
  EXPECT_GT(orangeRows, 100) << "they rise over the height of a panel";
  EXPECT_GT(drawn, 100000) << "the tables and plots are drawn, not a blank page";
}

}  // namespace
}  // namespace zorvik::tools::sim
