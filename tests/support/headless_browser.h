#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/process/child_process.h"
#include "support/temp_dir.h"

namespace zorvik::testing {

// Debian's chromium, headless, on a profile of its own that is thrown away: a page test opens a
// local file in it and reads back what the page shows.
class HeadlessBrowser {
 public:
  static std::optional<std::filesystem::path> Find() {
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
      if (access(path, X_OK) == 0) return std::filesystem::path(path);
    return std::nullopt;
  }

  explicit HeadlessBrowser(std::filesystem::path program) : _program(std::move(program)) {}

  // The page's document after it loaded, as chromium serialises it.
  std::optional<std::string> Dom(const std::filesystem::path& page) const {
    auto result = Run({"--dump-dom", Url(page)});
    if (result.ExitCode != 0) return std::nullopt;
    return result.Output;
  }

  // A PNG of the page's first `height` pixels at `width`; false when none was written.
  bool Screenshot(const std::filesystem::path& page, const std::filesystem::path& png, int width,
                  int height) const {
    auto result = Run({"--screenshot=" + png.string(),
                       "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                       "--hide-scrollbars", Url(page)});
    return result.ExitCode == 0 && std::filesystem::exists(png);
  }

 private:
  static std::string Url(const std::filesystem::path& page) {
    return "file://" + std::filesystem::absolute(page).string();
  }

  engine::ProgramResult Run(std::vector<std::string> what) const {
    TempDir profile;
    std::vector<std::string> arguments = {_program.string(),
                                          "--headless",
                                          "--disable-gpu",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--user-data-dir=" + profile.Path().string()};
    // Chromium's sandbox refuses to run as root; as any other user it stays on.
    if (geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.insert(arguments.end(), what.begin(), what.end());
    using Stream = engine::ChildProcess::EStream;
    return engine::RunProgram(
        {.Arguments = arguments, .Input = Stream::Null, .Error = Stream::Null},
        std::chrono::seconds(120));
  }

  std::filesystem::path _program;
};

}  // namespace zorvik::testing
