#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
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

bool SavePng(const Picture& picture, const std::filesystem::path& file) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(picture.rgb.data()), picture.width, picture.height, 24,
      picture.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// Every `factor` x `factor` block of pixels as one pixel of their mean colour.
Picture Shrunk(const Picture& picture, int factor) {
  Picture small{picture.width / factor, picture.height / factor, {}};
  std::vector<int> sums(static_cast<size_t>(small.width) * small.height * 3);
  for (int y = 0; y < small.height * factor; ++y)
    for (int x = 0; x < small.width * factor; ++x)
      for (int c = 0; c < 3; ++c)
        sums[(static_cast<size_t>(y / factor) * small.width + x / factor) * 3 + c] +=
            picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + c];
  for (int sum : sums) small.rgb.push_back(static_cast<uint8_t>(sum / (factor * factor)));
  return small;
}

// A screenshot beside the picture a good run made of the same moment, both shrunk by four so
// that a pixel's worth of drift does not count: what share of the blocks look clearly
// different. A stepped tour repeats to the pixel, so anything above a sliver (a number on a
// label) is a change.
const std::filesystem::path ReferenceFolder = ZORVIK_SOURCE_DIR "/tests/desktop/tour";
constexpr int ReferenceFactor = 4;
constexpr double MostChangedShare = 0.005;

double ChangedShare(const Picture& shot, const Picture& reference) {
  Picture small = Shrunk(shot, ReferenceFactor);
  if (small.width != reference.width || small.height != reference.height) return 1;
  size_t changed = 0;
  for (size_t i = 0; i + 2 < small.rgb.size(); i += 3) {
    int difference = 0;
    for (int c = 0; c < 3; ++c) difference += std::abs(small.rgb[i + c] - reference.rgb[i + c]);
    if (difference > 3 * 24) ++changed;
  }
  return static_cast<double>(changed) / (static_cast<double>(small.width) * small.height);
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

  // Each looks as it did in the run that made the reference pictures. When a change of the
  // game's looks is meant, ZORVIK_UPDATE_TOUR_PICTURES=1 makes them anew from this run.
  bool update = std::getenv("ZORVIK_UPDATE_TOUR_PICTURES") != nullptr;
  for (int i = 0; i < 3; ++i) {
    auto file = ReferenceFolder / names[i];
    if (update) {
      ASSERT_TRUE(SavePng(Shrunk(*shots[i], ReferenceFactor), file)) << file;
      continue;
    }
    std::optional<Picture> reference = LoadPng(file);
    ASSERT_TRUE(reference) << file << " is missing: make it with ZORVIK_UPDATE_TOUR_PICTURES=1";
    EXPECT_LE(ChangedShare(*shots[i], *reference), MostChangedShare)
        << names[i] << " does not look like " << file << " (if the change is meant, make the "
        << "pictures anew with ZORVIK_UPDATE_TOUR_PICTURES=1 and look at them)";
  }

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

// The check that compares with the reference pictures, on a small frame of a backdrop and
// widgets: it lets through what a repeated run may differ by and catches a broken frame.
TEST(TourPictureCheck, ABlankOrBrokenFrameDoesNotPassForTheReference) {
  const int size = 128;
  auto paint = [size](Picture& picture, int left, int top, int side, uint8_t r, uint8_t g,
                      uint8_t b) {
    for (int y = top; y < std::min(top + side, size); ++y)
      for (int x = left; x < std::min(left + side, size); ++x) {
        uint8_t* pixel = &picture.rgb[(static_cast<size_t>(y) * size + x) * 3];
        pixel[0] = r, pixel[1] = g, pixel[2] = b;
      }
  };
  Picture good{size, size, std::vector<uint8_t>(size * size * 3)};
  for (int y = 0; y < size; ++y) paint(good, 0, y, size, 40, static_cast<uint8_t>(60 + y), 60);
  paint(good, 16, 16, 24, 250, 160, 30);   // a button
  paint(good, 72, 24, 40, 30, 120, 240);   // an icon
  paint(good, 32, 80, 64, 240, 240, 230);  // a card
  const Picture reference = Shrunk(good, ReferenceFactor);

  Picture noisy = good;
  for (size_t i = 0; i < noisy.rgb.size(); i += 7) noisy.rgb[i] ^= 3;
  Picture otherNumber = good;
  paint(otherNumber, 50, 90, 6, 20, 20, 20);
  Picture black{size, size, std::vector<uint8_t>(size * size * 3)};
  Picture noButton = good;
  for (int y = 16; y < 40; ++y) paint(noButton, 16, y, 24, 40, static_cast<uint8_t>(60 + y), 60);
  Picture upsideDown = good;
  for (int y = 0; y < size; ++y)
    std::copy_n(&good.rgb[static_cast<size_t>(size - 1 - y) * size * 3], size * 3,
                &upsideDown.rgb[static_cast<size_t>(y) * size * 3]);
  Picture smaller{size / 2, size / 2, std::vector<uint8_t>(size * size * 3 / 4, 128)};

  const struct {
    const char* name;
    const Picture& frame;
    bool passes;
  } cases[] = {
      {"the same frame", good, true},
      {"the same with faint noise", noisy, true},
      {"another number on the card", otherNumber, true},
      {"a black window", black, false},
      {"a widget missing", noButton, false},
      {"the frame upside down", upsideDown, false},
      {"a window of another size", smaller, false},
  };
  for (const auto& frame : cases)
    EXPECT_EQ(ChangedShare(frame.frame, reference) <= MostChangedShare, frame.passes)
        << frame.name << ": " << ChangedShare(frame.frame, reference);
}

}  // namespace
