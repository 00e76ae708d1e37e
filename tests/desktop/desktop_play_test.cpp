#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/json.h"
#include "engine/process/child_process.h"
#include "support/fixture_content.h"
#include "support/temp_dir.h"

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

std::optional<Picture> LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!surface) return std::nullopt;
  Picture picture{surface->w, surface->h, {}};
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    picture.rgb.insert(picture.rgb.end(), row, row + surface->w * 3);
  }
  SDL_FreeSurface(surface);
  return picture;
}

size_t DistinctColors(const Picture& picture) {
  std::set<uint32_t> colors;
  for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
    colors.insert((picture.rgb[i] >> 3) << 10 | (picture.rgb[i + 1] >> 3) << 5 |
                  (picture.rgb[i + 2] >> 3));
  return colors.size();
}

// The share of pixels that differ clearly from their right-hand neighbour: outlines of widgets.
double EdgeShare(const Picture& picture) {
  size_t edges = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x + 1 < picture.width; ++x) {
      size_t at = (static_cast<size_t>(y) * picture.width + x) * 3;
      int difference = 0;
      for (int c = 0; c < 3; ++c)
        difference += std::abs(picture.rgb[at + c] - picture.rgb[at + 3 + c]);
      if (difference > 60) ++edges;
    }
  return static_cast<double>(edges) / (static_cast<double>(picture.width) * picture.height);
}

double MeanDifference(const Picture& a, const Picture& b) {
  if (a.rgb.size() != b.rgb.size()) return 255;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return sum / a.rgb.size();
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TourRun {
  bool Skipped = false;
  std::string SkipReason;
  int ExitCode = -1;
  std::string Output;
};

TourRun Skip(std::string reason) {
  TourRun run;
  run.Skipped = true;
  run.SkipReason = std::move(reason);
  return run;
}

// The screenshot tour in `zorvik play`, in its window, on a fresh data folder under `folder`.
TourRun PlayTour(const std::filesystem::path& folder) {
  std::string tour = ReadFile(ZORVIK_SOURCE_DIR "/scripts/screenshots.play");
  if (tour.empty()) {
    TourRun missing;
    missing.Output = "scripts/screenshots.play is missing";
    return missing;
  }
  for (size_t at; (at = tour.find("{out}")) != std::string::npos;)
    tour.replace(at, 5, folder.string());
  auto script = folder / "tour.play";
  std::ofstream(script) << tour;

  std::vector<std::string> play = {ZORVIK_BINARY_DIR "/zorvik",
                                   "play",
                                   "--content",
                                   zorvik::testing::FixtureContent.string(),
                                   "--data-dir",
                                   (folder / "data").string(),
                                   "--script",
                                   script.string(),
                                   "--size",
                                   "540x960",
                                   "--video-seconds",
                                   "1",
                                   "--seed",
                                   "1",
                                   "--stepped"};
  bool virtualDisplay = !std::getenv("DISPLAY") || !*std::getenv("DISPLAY");
  if (virtualDisplay) {
    if (zorvik::engine::RunProgram({.Arguments = {"sh", "-c", "command -v xvfb-run"}}).ExitCode !=
        0)
      return Skip("no display and no xvfb-run");
    play.insert(play.begin(), {"xvfb-run", "-a", "-s", "-screen 0 800x1400x24"});
  }
  // No sound card is needed: SDL's dummy device plays into nothing.
  using Stream = zorvik::engine::ChildProcess::EStream;
  auto log = folder / "play.log";
  zorvik::engine::ChildProcess game({.Arguments = play,
                                     .Environment = {"SDL_AUDIODRIVER=dummy"},
                                     .Input = Stream::Null,
                                     .Output = Stream::File,
                                     .Error = Stream::File,
                                     .OutputFile = log,
                                     .ErrorFile = log});
  TourRun run;
  run.ExitCode = game.Wait(std::chrono::seconds(180)).value_or(-1);
  if (run.ExitCode == -1) game.Stop(std::chrono::seconds(5));
  run.Output = ReadFile(log);
  if (virtualDisplay && run.Output.find("Xvfb failed to start") != std::string::npos)
    return Skip("Xvfb cannot start here: " + run.Output);
  return run;
}

// `zorvik play` in its window on a fresh data folder with its own local server, driven through
// the start page into the main scene, where it buys and merges heroes, fights, opens every view
// of the tour and the quit pop-up, saving a screenshot at each of these places.
TEST(DesktopPlayTest, ThePlayerGetsFromTheStartPageToABattleAndAPopUp) {
  zorvik::testing::TempDir temp;
  // The tour plays with a fixed seed, so the red pockets and adverts that chance brings up come
  // at the same taps on every run, and the roulette lands on its video slot.
  TourRun run = PlayTour(temp.Path());
  if (run.Skipped) GTEST_SKIP() << run.SkipReason;
  std::string output = run.Output;
  int exitCode = run.ExitCode;
  ASSERT_EQ(exitCode, 0) << output;
  // Every picture of the tour had art of its own.
  EXPECT_NE(output.find("; 0 pictures drawn without art"), std::string::npos) << output;

  std::optional<Picture> shots[3];
  const char* names[3] = {"start_page.png", "main_battle.png", "quit_popup.png"};
  for (int i = 0; i < 3; ++i) {
    shots[i] = LoadPng(temp.Path() / names[i]);
    ASSERT_TRUE(shots[i]) << names[i] << " was not saved: " << output;
    EXPECT_EQ(shots[i]->width, 540);
    EXPECT_EQ(shots[i]->height, 960);
  }
  // The start page is a backdrop with a button and a bar; the main page is full of widgets.
  EXPECT_GT(DistinctColors(*shots[0]), 40u);
  EXPECT_GT(EdgeShare(*shots[0]), 0.001);
  for (int i = 1; i < 3; ++i) {
    EXPECT_GT(DistinctColors(*shots[i]), 400u) << names[i];
    EXPECT_GT(EdgeShare(*shots[i]), 0.01) << names[i];
  }
  EXPECT_GT(MeanDifference(*shots[0], *shots[1]), 10) << "the main page looks like the start page";
  EXPECT_GT(MeanDifference(*shots[1], *shots[2]), 3) << "the pop-up does not show";

  // The desktop host kept the game's analytics in the data folder.
  std::istringstream analytics(ReadFile(temp.Path() / "data" / "analytics.jsonl"));
  std::set<std::string> events;
  for (std::string line; std::getline(analytics, line);) {
    auto json = zorvik::engine::ParseJson(line);
    ASSERT_TRUE(json && json->is_object()) << line;
    events.insert((*json)["event"].get<std::string>());
  }
  EXPECT_TRUE(events.contains("Register")) << "a fresh folder makes a new player";
  EXPECT_TRUE(events.contains("Guide"));
  EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "server.db"))
      << "the local server kept its store there";
}

}  // namespace
