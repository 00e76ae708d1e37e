// Lines of a `zorvik drive` script, each answered by the driver of one headless session in the
// main scene (as with --no-server). The harness keeps each input's game time short: an advance
// of more than a quarter of a second is cut to that, which changes no reading of a line.
#include <algorithm>
#include <sstream>

#include "engine/clock.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/scenes/game_session.h"
#include "game/services/ui/scene_loader.h"
#include "tools/drive/driver.h"
#include "tools/game_start.h"

using namespace zorvik;

namespace {

constexpr double kMaxSecondsPerLine = 0.25;

struct Session {
  GameSession Game{SessionOptions{}};
  tools::Driver Driver{Game};

  Session() {
    engine::Log::SetQuiet(true);
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0));
    engine::Random::Seed(3);
    tools::LoadRecords(Game);
    SceneLoader::Instance()->Load();
    Driver.StepFrame();
  }
};

std::string Shortened(const std::string& line) {
  auto command = engine::ParseJson(line);
  if (!command || !command->is_object() || command->value("cmd", engine::Json()) != "advance")
    return line;
  for (const char* member : {"frames", "seconds"}) {
    auto it = command->find(member);
    if (it != command->end() && it->is_number())
      *it = std::min(it->get<double>(),
                     member[0] == 'f' ? kMaxSecondsPerLine * 60 : kMaxSecondsPerLine);
  }
  return engine::DumpJson(*command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session session;
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(lines, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    session.Driver.Handle(Shortened(line));
  }
  return 0;
}
