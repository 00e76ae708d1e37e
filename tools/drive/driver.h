#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/host/scripted_host.h"
#include "engine/json.h"
#include "engine/log.h"
#include "game/features/pages/tips_page.h"
#include "game/scenes/game_session.h"

namespace zorvik::tools {

// Runs the game headless for a script: one JSON command in, one JSON answer out.
// The commands are documented in docs/automation.md.
class Driver {
 public:
  // Plays nothing, like the headless game, and remembers every clip started.
  class SoundLog : public engine::SilentAudioBackend {
   public:
    struct Played {
      std::string Clip;
      float Volume = 1;
      bool Loop = false;
    };
    VoiceId Start(const engine::AudioClip& clip, float volume, bool loop) override;
    std::vector<Played> Take() { return std::exchange(_played, {}); }

   private:
    std::vector<Played> _played;
  };

  explicit Driver(GameSession& session);
  ~Driver();

  // Answers one line of input; never throws.
  std::string Handle(const std::string& line);
  bool QuitRequested() const { return _quit; }
  // One frame of 1/60 s, after any web request in flight has been answered.
  void StepFrame();
  engine::ScriptedHost& Host() { return _host; }

 private:
  using Command = std::function<engine::Json(const engine::Json& request)>;
  void Register(std::string name, Command command);

  engine::Json Advance(const engine::Json& request);
  engine::Json ClockCommand(const engine::Json& request);
  engine::Json Pointer(const engine::Json& request, const std::string& action);
  engine::Json Drag(const engine::Json& request);
  engine::Json HostAnswer(const engine::Json& request);
  engine::Json HostCallback(const engine::Json& request);
  engine::Json HostCalls(const engine::Json& request);
  engine::Json Objects(const engine::Json& request);
  engine::Json Logs(const engine::Json& request);
  engine::Json Tips(const engine::Json& request);
  engine::Json View(const engine::Json& request);
  engine::Json Record(const engine::Json& request, bool publicRecord);
  engine::Json Show(const engine::Json& request);
  engine::Json Battle(const engine::Json& request);
  engine::Json Sounds(const engine::Json& request);
  // The message box exists once the main scene is built; from then on it reports what it shows.
  void WatchMessageBoxes();

  GameSession& _session;
  engine::ScriptedHost _host;
  SoundLog _sounds;
  engine::LogCapture _log;
  engine::LogCapture _toastLog;  // every toast is logged as "toast:" and its text
  engine::Ref<TipsPage> _messageBox;
  std::vector<std::string> _messages;
  size_t _hostCallsRead = 0;
  bool _quit = false;
  std::map<std::string, Command> _commands;
};

}  // namespace zorvik::tools
