/*
 * Reads a script of one command per line and plays it against the running engine as pointer
 * presses, key presses and waits. Parse checks names, argument counts and number formats before
 * anything runs, so Run can use the numbers without testing them again. Step is called once per
 * frame and works on one command at a time; Run returns true when that command is done. The state
 * between frames is the time and frame count of the current command and the two pointer positions.
 */
#include "app/play_script.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/random.h"
#include "engine/ui/rect_utility.h"

namespace zorvik::app {

namespace {
constexpr int DragFrames = 12;
constexpr double ClickWaitSeconds = 5;

std::optional<uint32_t> SeedOf(const std::string& text) {
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word has to be a number: "12x" is refused, and so are "-1" and 4294967296, which
  // does not fit in 32 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

struct Shape {
  const char* name;
  size_t minArgs;
  size_t maxArgs;
};
// The least and greatest number of arguments for each command. A new command needs a row here, or
// Parse refuses it, and a branch in Run, or it passes without doing anything.
constexpr Shape Shapes[] = {{"wait", 1, 1},       {"wait-for", 1, 2}, {"wait-scene", 1, 2},
                            {"click", 1, 1},      {"click-if", 1, 1}, {"drag", 2, 2},
                            {"key", 1, 1},        {"speed", 1, 1},    {"seed", 1, 1},
                            {"screenshot", 1, 1}, {"quit", 0, 0}};
// Faster than this, a frame's step carries enemies and bullets too far at once.
constexpr double MaxSpeed = 8;

engine::GameObject* Shown(engine::Engine& engine, const std::string& path) {
  return engine.FindShown(path);
}
}  // namespace

std::optional<PlayScript> PlayScript::Parse(const std::string& text, std::string& error) {
  PlayScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    Command command;
    command.line = number;
    // Empty lines and comments are skipped but still counted, so messages give the line as an
    // editor shows it. A # is a comment only at the start: in "click Play # go" the extra words
    // count as arguments and the line is refused.
    if (!(words >> command.name) || command.name[0] == '#') continue;
    for (std::string word; words >> word;) command.args.push_back(word);
    const Shape* shape = nullptr;
    for (const Shape& candidate : Shapes)
      if (command.name == candidate.name) shape = &candidate;
    if (!shape) {
      error = "line " + std::to_string(number) + ": unknown command '" + command.name + "'";
      return std::nullopt;
    }
    if (command.args.size() < shape->minArgs || command.args.size() > shape->maxArgs) {
      error = "line " + std::to_string(number) + ": wrong number of arguments for " + command.name;
      return std::nullopt;
    }
    // The time is required for wait and optional for the other two, where it is the second
    // argument.
    bool timed =
        command.name == "wait" ||
        ((command.name == "wait-for" || command.name == "wait-scene") && command.args.size() == 2);
    if (timed && !Number(command.args.back())) {
      error = "line " + std::to_string(number) + ": '" + command.args.back() +
              "' is not a number of seconds";
      return std::nullopt;
    }
    // Text that is no number becomes 9 and so fails the limit. The test is written as "not at most
    // 8" so that "nan", which from_chars accepts, fails it too.
    if (command.name == "speed" && !(Number(command.args[0]).value_or(MaxSpeed + 1) <= MaxSpeed)) {
      error = "line " + std::to_string(number) + ": the speed is a factor from 0 to 8";
      return std::nullopt;
    }
    if (command.name == "seed" && !SeedOf(command.args[0])) {
      error = "line " + std::to_string(number) + ": the seed is a whole number from 0 to " +
              std::to_string(UINT32_MAX);
      return std::nullopt;
    }
    if (command.name == "key" && command.args[0] != "escape") {
      error = "line " + std::to_string(number) + ": the only key is escape";
      return std::nullopt;
    }
    script._steps.push_back(std::move(command));
  }
  return script;
}

std::optional<PlayScript> PlayScript::Load(const std::filesystem::path& file, std::string& error) {
  // Binary mode leaves Windows line ends in the text, but a carriage return counts as white space
  // when the words are read.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + " cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

engine::GameObject* PlayScript::Find(engine::Engine& engine, const std::string& path) {
  return engine.FindPath(path);
}

void PlayScript::Fail(const Command& command, const std::string& why, Actions& actions) {
  std::cerr << "zorvik play: script line " << command.line << " (" << command.name << "): " << why
            << "\n";
  // Moving past the last step ends the script. Run has to return false after this, or Step would
  // advance once more.
  _next = _steps.size();
  actions.Quit(3);
}

void PlayScript::Step(engine::Engine& engine, Actions& actions, double deltaSeconds) {
  if (Finished()) return;
  const Command& command = _steps[_next];
  // At most one command finishes per frame, so the game gets a frame between any two. The time
  // starts at 0 for each command: with frames of 0.25 s, "wait 1" ends on the fifth call.
  if (Run(command, engine, actions)) {
    ++_next;
    _elapsed = 0;
    _frame = 0;
  } else {
    _elapsed += deltaSeconds;
    ++_frame;
  }
}

bool PlayScript::Run(const Command& command, engine::Engine& engine, Actions& actions) {
  const std::string& name = command.name;
  if (name == "wait") return _elapsed >= *Number(command.args[0]);
  if (name == "wait-for" || name == "wait-scene") {
    double timeout =
        command.args.size() == 2 ? *Number(command.args[1]) : (name == "wait-for" ? 20 : 30);
    bool reached = name == "wait-for" ? Shown(engine, command.args[0]) != nullptr
                                      : engine.Scenes().Active().Name() == command.args[0];
    if (reached) return true;
    if (_elapsed >= timeout)
      Fail(command, command.args[0] + " did not come within the time", actions);
    return false;
  }
  if (name == "click" || name == "click-if") {
    // A negative x marks a click that is still looking for its target, so the search is repeated
    // each frame until something is shown at the path.
    if (_frame == 0 || _from.x < 0) {
      engine::GameObject* target = Shown(engine, command.args[0]);
      // This command looks once, on its first frame, and counts as done if nothing is there; a
      // plain click goes on looking for five seconds.
      if (!target && name == "click-if" && _frame == 0) return true;
      if (!target) {
        if (_elapsed >= ClickWaitSeconds)
          Fail(command, "nothing shown at " + command.args[0], actions);
        _from = {-1, -1};
        return false;
      }
      _from = engine::RectUtility::ScreenCenterOf(*target);
      actions.Press(_from);
      // The frames are counted again from the press, however long the search took. Step then adds
      // one per frame, so the release comes on the second frame after the press.
      _frame = 0;
      return false;
    }
    // The release comes two frames later, so the press is seen in between.
    if (_frame < 2) return false;
    actions.Release(_from);
    return true;
  }
  if (name == "drag") {
    // A drag does not wait for its objects as a click does: both must exist on the first frame,
    // and the first one must be shown.
    if (_frame == 0) {
      engine::GameObject* from = Shown(engine, command.args[0]);
      // The drop may be shown only while something is dragged (the grid's sell zone).
      engine::GameObject* to = Find(engine, command.args[1]);
      if (!from || !to) {
        Fail(command, (from ? "nothing at " : "nothing shown at ") + command.args[from ? 1 : 0],
             actions);
        return false;
      }
      _from = engine::RectUtility::ScreenCenterOf(*from);
      _to = engine::RectUtility::ScreenCenterOf(*to);
      actions.Press(_from);
      return false;
    }
    float t = static_cast<float>(_frame) / DragFrames;
    // Frames 1 to 11 move the pointer in twelfths of the way. For a drag of 120 pixels, frame 6 is
    // at 60; frame 12 makes the last move and lets go.
    if (_frame < DragFrames) {
      actions.Move(_from + (_to - _from) * t);
      return false;
    }
    // The pointer reaches the exact end before the release, so the drop happens over the target.
    actions.Move(_to);
    actions.Release(_to);
    return true;
  }
  if (name == "key") {
    actions.BackKey();
    return true;
  }
  if (name == "speed") {
    engine.TimeScale = static_cast<float>(*Number(command.args[0]));
    return true;
  }
  if (name == "seed") {
    engine::Random::Seed(*SeedOf(command.args[0]));
    return true;
  }
  if (name == "screenshot") {
    actions.Screenshot(command.args[0]);
    return true;
  }
  if (name == "quit") {
    actions.Quit(0);
    return true;
  }
  return true;
}

}  // namespace zorvik::app
