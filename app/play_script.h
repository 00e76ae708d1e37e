#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/vec.h"

namespace zorvik::app {

// A script that plays the game in its window, one command per line, for tests and for making
// screenshots. The pointer commands go through the window's own mouse handling.
//
//   wait SECONDS                  let the game run
//   wait-for PATH [SECONDS]       until the object at PATH is shown (default 20 s)
//   wait-scene NAME [SECONDS]     until the scene NAME is loaded (default 30 s)
//   click PATH                    press and release on the middle of an object
//   click-if PATH                 the same when the object is shown, else nothing (for what
//                                 chance may bring up, such as an interstitial advert)
//   drag FROM TO                  press on one object, move, release on the other (which
//                                 may be hidden until the drag begins, as the sell zone is)
//   key escape                    the back key (asks the game to quit)
//   speed FACTOR                  game time runs FACTOR times as fast as real time (0 to 8;
//                                 0 holds the battle still, 1 is the game's own pace)
//   seed N                        seeds the game's random source here, so the next draws
//                                 are known (with speed 0 before it, nothing draws meanwhile)
//   screenshot FILE               saves the next frame as a PNG
//   quit                          ends the game
//
// Paths name an object anywhere in the scenes, then its children: "StartPage/StartBtn";
// "ui_withdraw//CloseButton" is the first CloseButton anywhere below ui_withdraw.
// Lines starting with # are comments. A step that fails ends the game with an error.
class PlayScript {
 public:
  // What the script asks of the window.
  class Actions {
   public:
    virtual ~Actions() = default;
    virtual void Press(engine::Vec2 screen) = 0;
    virtual void Move(engine::Vec2 screen) = 0;
    virtual void Release(engine::Vec2 screen) = 0;
    virtual void BackKey() = 0;
    virtual void Screenshot(const std::filesystem::path& file) = 0;
    virtual void Quit(int exitCode) = 0;
  };

  static std::optional<PlayScript> Parse(const std::string& text, std::string& error);
  static std::optional<PlayScript> Load(const std::filesystem::path& file, std::string& error);

  // Runs the script's part of one frame, before the game's step.
  void Step(engine::Engine& engine, Actions& actions, double deltaSeconds);
  bool Finished() const { return _next >= _steps.size(); }

  // The object at a path, shown or not; none when nothing is there.
  static engine::GameObject* Find(engine::Engine& engine, const std::string& path);

 private:
  struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
  };
  bool Run(const Command& command, engine::Engine& engine, Actions& actions);
  void Fail(const Command& command, const std::string& why, Actions& actions);

  std::vector<Command> _steps;
  size_t _next = 0;
  double _elapsed = 0;  // seconds in the current command
  int _frame = 0;       // frames in the current command
  engine::Vec2 _from{};
  engine::Vec2 _to{};
};

}  // namespace zorvik::app
