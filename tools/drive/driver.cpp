/*
 * Lets a script play the game: each line is a JSON command, which Handle parses, looks up by its
 * "cmd" and answers with one JSON text. The commands move time and the clock, press and drag at
 * the screen position of an object found by path, play the part of the host, and report views,
 * records, battle, logs and sounds. The driver installs its own host and audio backend for its
 * lifetime. Game time moves only in StepFrame, so what a command sets off in later frames shows
 * after an `advance`. Calls, messages and the like are collected between commands and handed out
 * when asked for.
 */
#include "tools/drive/driver.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/host_bridge.h"
#include "engine/http/http_client.h"
#include "engine/input/pointer_input.h"
#include "engine/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/text.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/enemy.h"
#include "game/features/battle/hero.h"
#include "game/rules/records/data_manager.h"
#include "game/scenes/scenes.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/ui_base.h"
#include "game/services/ui/ui_manager.h"

namespace zorvik::tools {

namespace {

using engine::Json;

// A script mistake: answered as {"ok": false, "error": ...}.
struct DriveError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Game seconds per frame, fixed so that a script gets the same number of steps on a fast or a slow
// machine.
constexpr double kFrame = 1.0 / 60;
// Thirty days of game time, the most one `advance` accepts. At 60 frames a second that is
// 155,520,000 frames.
constexpr double kMaxAdvanceSeconds = 30 * 86400.0;
constexpr int kDragSteps = 8;
constexpr const char* kMessageBoxView = "ui_tipsView";
constexpr std::string_view kToastPrefix = "toast:";

// A missing field and one of the wrong type give the same error. A number written as text, such as
// "5", is refused and not converted.
double NumberField(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_number())
    throw DriveError(std::string("needs a number '") + name + "'");
  return it->get<double>();
}

std::string TextField(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_string())
    throw DriveError(std::string("needs a text '") + name + "'");
  return it->get<std::string>();
}

// A hidden object is refused with its own message, so a script can tell a wrong path from a view
// that is not open yet. An object that is active itself but has a hidden parent counts as hidden
// too.
engine::GameObject* ActiveObject(engine::Engine& engine, const Json& request) {
  std::string path = TextField(request, "path");
  engine::GameObject* object = engine.FindPath(path);
  if (!object) throw DriveError("no object at '" + path + "'");
  if (!object->ActiveInHierarchy()) throw DriveError("the object at '" + path + "' is hidden");
  return object;
}

// Whether a pointer over `hit` is over `object` or one of its children.
bool Within(const engine::RaycastResult& hit, const engine::GameObject* object) {
  // Walks from the object that was hit up to the root, so a hit on a label inside a button counts
  // as a hit on the button. A hit on nothing gives a null start and so false.
  for (engine::GameObject* at = hit.Object.Get(); at; at = at->Parent())
    if (at == object) return true;
  return false;
}

// Whole numbers are tested before fractions so that 1 stays an integer and 1.0 a double. Null
// becomes the empty value, and a list or object is passed as its JSON text, since a host value has
// no nested form here.
engine::HostValue ToHostValue(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer() || value.is_number_unsigned()) return value.get<int64_t>();
  if (value.is_number_float()) return value.get<double>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return engine::DumpJson(value);
}

Json FromHostValue(const engine::HostValue& value) {
  // The visitor has to return Json for each alternative, and the empty one needs its own branch to
  // become null.
  return std::visit(
      [](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
          return nullptr;
        else
          return v;
      },
      value);
}

// Appends the object and then its children, parents first. A hidden object ends its branch, so
// nothing below it is listed. The "text" and "interactable" entries are there only for objects
// with such a component, which lets a script tell a disabled button from an object that is no
// button.
void Describe(engine::GameObject* object, const std::string& path, Json& out) {
  if (!object->ActiveInHierarchy()) return;
  Json entry = {{"path", path}, {"tag", object->Tag()}};
  if (auto* text = object->GetComponent<engine::Text>()) entry["text"] = text->GetText();
  if (auto* button = object->GetComponent<engine::Button>())
    entry["interactable"] = button->Interactable;
  out.push_back(std::move(entry));
  for (engine::GameObject* child : object->Children())
    Describe(child, path + "/" + child->Name(), out);
}

// A view argument from a script: a number, a text, a flag or null (no value).
UIArg ToViewArg(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer() || value.is_number_unsigned()) {
    int64_t number = value.get<int64_t>();
    // A number that fits 32 bits is passed as int and a larger one stays int64_t: 5 becomes an
    // int, 3000000000 does not. The range test comes first because the cast would otherwise change
    // the value.
    if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int>(number);
    return number;
  }
  if (value.is_number_float()) return value.get<double>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return UIArg();
  // Lists and objects are refused here, unlike in ToHostValue, where they turn into text.
  throw DriveError("a view argument is a number, a text, a flag or null");
}

// States without a case of their own read as "parked". Battle skips enemies in Reset before it
// asks for a name.
const char* EnemyStateName(EnemyState state) {
  switch (state) {
    case EnemyState::Born:
      return "born";
    case EnemyState::Move:
      return "walking";
    case EnemyState::Dead:
      return "dying";
    case EnemyState::Arrive:
      return "arrived";
    default:
      return "parked";
  }
}

}  // namespace

// Installs pointers to members of this object, and the commands capture `this`, so the driver must
// stay at its address while it is in use. The three pointer commands share one method, as do the
// two record commands, and differ just in the extra argument.
Driver::Driver(GameSession& session) : _session(session) {
  _host.Receiver = ManagersObjectName;
  engine::Host::Install(&_host);
  engine::Audio::Install(&_sounds);
  Register("advance", [this](const Json& r) { return Advance(r); });
  Register("clock", [this](const Json& r) { return ClockCommand(r); });
  Register("click", [this](const Json& r) { return Pointer(r, "click"); });
  Register("press", [this](const Json& r) { return Pointer(r, "press"); });
  Register("release", [this](const Json& r) { return Pointer(r, "release"); });
  Register("drag", [this](const Json& r) { return Drag(r); });
  Register("host.answer", [this](const Json& r) { return HostAnswer(r); });
  Register("host.callback", [this](const Json& r) { return HostCallback(r); });
  Register("host.calls", [this](const Json& r) { return HostCalls(r); });
  Register("objects", [this](const Json& r) { return Objects(r); });
  Register("logs", [this](const Json& r) { return Logs(r); });
  Register("tips", [this](const Json& r) { return Tips(r); });
  Register("view", [this](const Json& r) { return View(r); });
  Register("player", [this](const Json& r) { return Record(r, false); });
  Register("public", [this](const Json& r) { return Record(r, true); });
  Register("show", [this](const Json& r) { return Show(r); });
  Register("battle", [this](const Json& r) { return Battle(r); });
  Register("sounds", [this](const Json& r) { return Sounds(r); });
  // Only raises a flag, so this command is still answered like the others.
  Register("quit", [this](const Json&) {
    _quit = true;
    return Json::object();
  });
}

Driver::~Driver() {
  // The message box can outlive the driver, and its callback captures `this`. It is taken off
  // first so that a later message does not call into a destroyed object.
  if (TipsPage* box = _messageBox.Get()) box->OnShown = nullptr;
  engine::Audio::Install(nullptr);
  engine::Host::Install(nullptr);
}

Driver::SoundLog::VoiceId Driver::SoundLog::Start(const engine::AudioClip& clip, float volume,
                                                  bool loop) {
  // Notes the sound before handing it to the silent backend, which supplies the voice id the game
  // goes on working with.
  _played.push_back({clip.Name, volume, loop});
  return SilentAudioBackend::Start(clip, volume, loop);
}

void Driver::Register(std::string name, Command command) {
  _commands.emplace(std::move(name), std::move(command));
}

// Gives one answer for each line, whatever happens. "ok" is set only once the command has
// returned, and an exception replaces the whole answer, also one thrown by the game itself and not
// by a DriveError. What a command did before it failed is not undone.
std::string Driver::Handle(const std::string& line) {
  Json answer;
  try {
    auto request = engine::ParseJson(line);
    if (!request || !request->is_object())
      throw DriveError("a command is one JSON object per line");
    std::string name = TextField(*request, "cmd");
    auto it = _commands.find(name);
    if (it == _commands.end()) throw DriveError("unknown command '" + name + "'");
    answer = it->second(*request);
    answer["ok"] = true;
    // A command may have opened a scene or view without a frame being run, so a new message box is
    // looked for here as well.
    WatchMessageBoxes();
  } catch (const std::exception& error) {
    answer = {{"ok", false}, {"error", error.what()}};
  }
  return engine::DumpJson(answer);
}

// Frames run much faster than the wall clock, so a web request in flight is waited for in wall
// time before the next frame.
void Driver::StepFrame() {
  engine::HttpClient::Settle(std::chrono::seconds(60));
  // Looked for on both sides of the step: before it, so that messages shown during the frame are
  // caught, and after it, so that a box the frame created is hooked before the next command can
  // use it.
  WatchMessageBoxes();
  _session.Engine().Step(kFrame);
  WatchMessageBoxes();
}

// `url` must end with a slash, because "version.json" is appended to it as it stands. The answers
// are prepared in the host so that the game finds them when it asks.
void Driver::UseServer(const std::string& url) {
  engine::Prefs::SetString(NetWork::UrlSetting, url);
  _host.SetAnswer("getVersion", int64_t{1});
  _host.SetAnswer("checkUpdate", true);
  _host.SetAnswer("getGameId", std::string("zorvik"));
  _host.SetAnswer("getVersionURL", url + "version.json");
}

void Driver::WatchMessageBoxes() {
  // A box that is already hooked is left alone, which makes this cheap enough to call around each
  // frame. Once _messageBox no longer holds one, the next box found is hooked in its place.
  if (_messageBox) return;
  UIManager* views = UIManager::Instance();
  // There may be no view manager at this moment, or no such view. Both give null, and the search
  // is repeated on the next call.
  auto* box = views ? dynamic_cast<TipsPage*>(views->FindUI(kMessageBoxView)) : nullptr;
  if (!box) return;
  box->OnShown = [this](const std::string& message) { _messages.push_back(message); };
  _messageBox = box;
}

Json Driver::Advance(const Json& request) {
  engine::Engine& engine = _session.Engine();
  int64_t frames = 0;
  // "frames" wins when both fields are given, and without it "seconds" is required. A fraction of
  // a frame is cut off, so 2.9 runs 2 frames.
  if (request.contains("frames")) {
    double count = NumberField(request, "frames");
    if (count < 0 || count * kFrame > kMaxAdvanceSeconds) throw DriveError("frames out of range");
    frames = static_cast<int64_t>(count);
  } else {
    double seconds = NumberField(request, "seconds");
    if (seconds < 0 || seconds > kMaxAdvanceSeconds) throw DriveError("seconds out of range");
    // Rounds up, so that at least the time asked for passes: 0.01 s is 0.6 of a frame and runs 1.
    // The small amount taken off first keeps a rounding error from adding a frame, so 0.5 s stays
    // 30 even if the division gives slightly more.
    frames = static_cast<int64_t>(std::ceil(seconds / kFrame - 1e-6));
  }
  // Stops early once the game asks to quit. The answer therefore reports the time and frame
  // reached, which can be less than what was requested.
  for (int64_t i = 0; i < frames && !engine::Application::QuitRequested(); ++i) StepFrame();
  return {{"time", engine.Time()}, {"frame", engine.FrameCount()}};
}

// "set" wins over "move", and with neither the clock is only read. Moving starts from the current
// time and makes the clock virtual even if it was not before. A negative number goes back, and the
// limit is 3000 days either way.
Json Driver::ClockCommand(const Json& request) {
  if (request.contains("set")) {
    auto moment = engine::DateTime::ParseExact(TextField(request, "set"), "yyyy-MM-dd HH:mm:ss");
    if (!moment) throw DriveError("'set' must be a time as yyyy-MM-dd HH:mm:ss");
    engine::Clock::SetVirtual(*moment);
  } else if (request.contains("move")) {
    double seconds = NumberField(request, "move");
    if (seconds < -kMaxAdvanceSeconds * 100 || seconds > kMaxAdvanceSeconds * 100)
      throw DriveError("move out of range");
    engine::Clock::SetVirtual(engine::Clock::Now().AddSeconds(seconds));
  }
  return {{"now", engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss")},
          {"virtual", engine::Clock::IsVirtual()}};
}

Json Driver::Pointer(const Json& request, const std::string& action) {
  engine::GameObject* object = ActiveObject(_session.Engine(), request);
  engine::Vec2 point = engine::RectUtility::ScreenCenterOf(*object);
  // The hit is worked out before the pointer acts, because a click may close the view or move the
  // object. The pointer acts even when something else covers the object: "hit" is then false and
  // "target" names what was in the way.
  engine::RaycastResult hit = engine::PointerInput::Raycast(point);
  bool onTarget = Within(hit, object);
  if (action == "click")
    engine::PointerInput::Tap(point);
  else if (action == "press")
    engine::PointerInput::Press(point);
  else
    engine::PointerInput::Release(point);
  return {{"hit", onTarget}, {"target", hit.IsValid() ? hit.Object->Path() : ""}};
}

// Like a finger: the drag begins a few pixels from the press, where the game looks at what is
// under it, then moves on to the drop point. The drop point may be hidden until the drag begins
// (the sell zone shows only while a hero is dragged), so only the starting object must be shown.
Json Driver::Drag(const Json& request) {
  engine::Engine& engine = _session.Engine();
  // Wraps "from" as a "path" so that the start gets the same checks and errors as a click.
  engine::GameObject* from = ActiveObject(engine, {{"path", TextField(request, "from")}});
  std::string toPath = TextField(request, "to");
  engine::GameObject* to = engine.FindPath(toPath);
  if (!to) throw DriveError("no object at '" + toPath + "'");
  // Both centres are taken before the press, so the path stays a straight line even if the game
  // moves the dragged object along.
  engine::Vec2 start = engine::RectUtility::ScreenCenterOf(*from);
  engine::Vec2 end = engine::RectUtility::ScreenCenterOf(*to);
  float length = (end - start).Length();
  engine::PointerInput::Press(start);
  // Start and end may be the same point, and dividing by a length of zero has to be avoided.
  if (length > 0) {
    // One more than the threshold, so that this move alone begins the drag. A path shorter than
    // that goes straight to its end.
    float begin = std::min(length, engine::PointerInput::DragThreshold + 1);
    engine::PointerInput::Move(start + (end - start) * (begin / length));
  }
  // Even steps of an eighth of the way. The last one has the factor 1 and so lands on the drop
  // point before the release.
  for (int step = 1; step <= kDragSteps; ++step)
    engine::PointerInput::Move(start + (end - start) * (static_cast<float>(step) / kDragSteps));
  // Asked before the release, since dropping may hide or move what lies under the pointer.
  engine::RaycastResult hit = engine::PointerInput::Raycast(end);
  engine::PointerInput::Release(end);
  return {{"hit", Within(hit, to)}, {"target", hit.IsValid() ? hit.Object->Path() : ""}};
}

Json Driver::HostAnswer(const Json& request) {
  std::string method = TextField(request, "method");
  // Null is a valid answer that means no value, so only a field that is absent is refused.
  if (!request.contains("value")) throw DriveError("needs a 'value'");
  _host.SetAnswer(method, ToHostValue(request["value"]));
  return Json::object();
}

// The data reaches the game as text. Absent or null gives an empty text, a text goes without its
// quotes, and anything else goes as JSON, so 5 becomes "5".
Json Driver::HostCallback(const Json& request) {
  std::string method = TextField(request, "method");
  std::string data;
  if (auto it = request.find("data"); it != request.end() && !it->is_null())
    data = it->is_string() ? it->get<std::string>() : engine::DumpJson(*it);
  _host.Deliver(method, data);
  return Json::object();
}

Json Driver::HostCalls(const Json&) {
  Json calls = Json::array();
  const auto& all = _host.Calls();
  // Starts where the last `host.calls` stopped, because the host keeps its whole list. After an
  // answer with 3 calls and 2 new ones, the next answer holds those at index 3 and 4.
  for (size_t i = _hostCallsRead; i < all.size(); ++i) {
    Json args = Json::array();
    for (auto& arg : all[i].Args) args.push_back(FromHostValue(arg));
    calls.push_back({{"method", all[i].Method}, {"args", args}});
  }
  _hostCallsRead = all.size();
  return {{"calls", calls}};
}

Json Driver::Objects(const Json& request) {
  engine::GameObject* object = ActiveObject(_session.Engine(), request);
  Json list = Json::array();
  Describe(object, TextField(request, "path"), list);
  return {{"objects", list}};
}

Json Driver::Logs(const Json&) {
  Json lines = Json::array();
  for (auto& line : _log.Take()) {
    lines.push_back(
        {{"level", std::string(engine::LogLevelName(line.Level))}, {"text", line.Text}});
  }
  return {{"lines", lines}};
}

Json Driver::Tips(const Json&) {
  Json toasts = Json::array();
  // Toasts come from a log of their own, so `logs` does not take them away from here. Lines
  // without the prefix are left out, and the prefix is cut off the others.
  for (auto& line : _toastLog.Take())
    if (line.Text.starts_with(kToastPrefix))
      toasts.push_back(line.Text.substr(kToastPrefix.size()));
  // The exchange leaves an empty list behind, so each message is reported once.
  Json messages(std::exchange(_messages, {}));
  return {{"toasts", toasts}, {"messages", messages}};
}

Json Driver::View(const Json&) {
  auto* views = UIManager::Instance();
  std::string scene = _session.Engine().Scenes().Active().Name();
  // Without a view manager the scene name is still given, and the other two fields keep their
  // place with empty values.
  if (!views) return {{"scene", scene}, {"current", nullptr}, {"history", Json::array()}};
  Json history = Json::array();
  for (auto& entry : views->History()) history.push_back(entry._uiName);
  UIBase* current = views->CurrentUI();
  return {{"scene", scene},
          {"current", current ? Json(UIManager::WithoutClone(current->Owner()->Name())) : Json()},
          {"history", history}};
}

Json Driver::Record(const Json& request, bool publicRecord) {
  auto* data = DataManager::Instance();
  // The check comes before the records are read, as both are reached through pointers.
  if (!data || !data->PlayerData()) throw DriveError("the records are not loaded yet");
  Json record = publicRecord ? engine::ToJsonValue(*data->PublicData())
                             : engine::ToJsonValue(*data->PlayerData());
  auto fields = request.find("fields");
  // Without "fields" the whole record is returned. With it, only the named members are, and an
  // unknown name is an error, so that a misspelt one is not taken for a missing value. An empty
  // list gives an empty record.
  if (fields == request.end()) return {{"record", record}};
  if (!fields->is_array()) throw DriveError("'fields' must be a list of member names");
  Json chosen = Json::object();
  for (const Json& field : *fields) {
    if (!field.is_string() || !record.contains(field.get<std::string>()))
      throw DriveError("no member " + engine::DumpJson(field) + " in the record");
    chosen[field.get<std::string>()] = record[field.get<std::string>()];
  }
  return {{"record", chosen}};
}

// Opens a view by name with plain arguments, as a button of the game would.
Json Driver::Show(const Json& request) {
  std::string name = TextField(request, "view");
  auto* views = UIManager::Instance();
  if (!views || !views->Inited()) throw DriveError("there are no views in this scene");
  if (!views->FindUI(name)) throw DriveError("no view '" + name + "'");
  UIArgs args;
  if (auto it = request.find("args"); it != request.end()) {
    if (!it->is_array()) throw DriveError("'args' must be a list");
    // All arguments are converted before the view is opened, so one bad argument leaves the game
    // as it was.
    for (const Json& arg : *it) args.push_back(ToViewArg(arg));
  }
  views->ShowUI(name, std::move(args));
  // This is the state right after the call, with no frame run since.
  return View(request);
}

Json Driver::Battle(const Json&) {
  BattleManager* battle = BattleManager::Instance();
  auto* data = DataManager::Instance();
  if (!battle || !data || !data->PlayerData()) throw DriveError("there is no battle in this scene");
  Json heroes = Json::array();
  // Each slot keeps its place in the list, and an empty or hidden one is null, so an index in the
  // answer is the slot's own index.
  for (const auto& slot : battle->HeroList) {
    Hero* hero = slot.Get();
    heroes.push_back(hero && hero->State() != HeroState::Hide ? Json(hero->Level()) : Json());
  }
  Json enemies = Json::array();
  for (const auto* pool : {&battle->Enemies(), &battle->Bosses()})
    for (const auto& ref : *pool) {
      Enemy* enemy = ref.Get();
      // Pool entries that are in Reset are skipped, so positions in this list do not stand for
      // positions in the pool and can differ from one answer to the next.
      if (!enemy || enemy->State() == EnemyState::Reset) continue;
      Combat* combat = enemy->EnemyCombat();
      enemies.push_back({{"type", enemy->Type()},
                         {"level", enemy->Level()},
                         {"health", combat ? combat->Health() : 0},
                         {"boss", pool == &battle->Bosses()},
                         {"state", EnemyStateName(enemy->State())}});
    }
  return {{"level", data->PlayerData()->GameLevel},
          {"wave", battle->Wave()},
          {"pause", battle->InPause()},
          {"heroes", heroes},
          {"enemies", enemies}};
}

Json Driver::Sounds(const Json&) {
  Json sounds = Json::array();
  for (const auto& played : _sounds.Take())
    sounds.push_back({{"clip", played.Clip}, {"volume", played.Volume}, {"loop", played.Loop}});
  return {{"sounds", sounds}};
}

}  // namespace zorvik::tools
