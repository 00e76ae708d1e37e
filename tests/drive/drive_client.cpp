/*
 * Runs `zorvik drive` as a child process and exchanges one JSON line per command with it. Try does
 * the sending and reading; the named commands build an object and pass it to Try, or to Do when a
 * refusal should fail the test. Answers are matched to commands by order alone, so the constructor
 * takes the ready line off the stream before the first command is sent.
 */
#include "drive/drive_client.h"
#include "support/fixture_content.h"

#include <gtest/gtest.h>

#include <chrono>

namespace zorvik::testing {

namespace {
using engine::Json;

// A session answers each command within a fraction of a second; this only bounds a hang.
constexpr auto kAnswerTimeout = std::chrono::seconds(20);
constexpr auto kExitTimeout = std::chrono::seconds(10);

}  // namespace

DriveClient::DriveClient(const std::vector<std::string>& options) {
  std::vector<std::string> arguments = {ZORVIK_BINARY_DIR "/zorvik", "drive", "--content",
                                        FixtureContent.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  _process = std::make_unique<engine::ChildProcess>(engine::ChildProcess::Options{
      .Arguments = arguments, .Input = engine::ChildProcess::EStream::Pipe});
  // The early return leaves `_ready` null but `_process` set, so the destructor can still ask
  // whether it runs.
  if (!_process->Started()) {
    ADD_FAILURE() << "cannot start " << arguments[0] << ": " << _process->StartError();
    return;
  }
  // A timeout reads as an empty line, which does not parse, so silence and garbage both end up as
  // null.
  _ready = engine::ParseJson(ReadLine()).value_or(Json());
  if (_ready.is_null()) ADD_FAILURE() << "the drive session did not start";
}

DriveClient::~DriveClient() {
  if (_process->Running()) Quit();
}

std::string DriveClient::ReadLine() {
  return _process->ReadLine(kAnswerTimeout).value_or("");
}

// A failed write skips the read, so a session that has gone does not cost the full answer timeout.
// An answer that is not an object counts as none, because callers use value() on it and that
// throws on other types.
Json DriveClient::Try(const Json& command) {
  bool sent = _process->Write(engine::DumpJson(command) + "\n");
  auto answer = sent ? engine::ParseJson(ReadLine()) : std::nullopt;
  if (!answer || !answer->is_object()) return {{"ok", false}, {"error", "no answer"}};
  return *answer;
}

Json DriveClient::Do(const Json& command) {
  Json answer = Try(command);
  if (answer.value("ok", false) != true)
    ADD_FAILURE() << engine::DumpJson(command) << " answered " << engine::DumpJson(answer);
  return answer;
}

Json DriveClient::Advance(double seconds) {
  return Do({{"cmd", "advance"}, {"seconds", seconds}});
}

Json DriveClient::Frames(int count) {
  return Do({{"cmd", "advance"}, {"frames", count}});
}

Json DriveClient::Click(const std::string& path) {
  return Do({{"cmd", "click"}, {"path", path}});
}

Json DriveClient::Drag(const std::string& from, const std::string& to) {
  return Do({{"cmd", "drag"}, {"from", from}, {"to", to}});
}

Json DriveClient::Player() {
  return Do({{"cmd", "player"}}).value("record", Json::object());
}

std::string DriveClient::CurrentView() {
  Json current = Do({{"cmd", "view"}}).value("current", Json());
  return current.is_string() ? current.get<std::string>() : "";
}

// Goes through Try, not Do: a refused path gives an empty list without failing the test. Objects
// that carry no text are left out.
std::vector<std::pair<std::string, std::string>> DriveClient::Texts(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> texts;
  Json answer = Try({{"cmd", "objects"}, {"path", path}});
  for (const Json& object : answer.value("objects", Json::array()))
    if (object.contains("text"))
      texts.emplace_back(object["path"].get<std::string>(), object["text"].get<std::string>());
  return texts;
}

bool DriveClient::Shown(const std::string& path) {
  return Try({{"cmd", "objects"}, {"path", path}}).value("ok", false);
}

Json DriveClient::HostCalls() {
  return Do({{"cmd", "host.calls"}}).value("calls", Json::array());
}

Json DriveClient::Tips() {
  return Do({{"cmd", "tips"}});
}

// Asks first, then closes the input, then waits, and kills the process only when the wait runs
// out. A session that had already ended also gives -1, without a failure.
int DriveClient::Quit() {
  if (!_process->Running()) return -1;
  Try({{"cmd", "quit"}});
  _process->CloseInput();
  if (auto code = _process->Wait(kExitTimeout)) return *code;
  _process->Stop(std::chrono::milliseconds(0));
  ADD_FAILURE() << "the drive session did not end after quit";
  return -1;
}

}  // namespace zorvik::testing
