#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "engine/process/child_process.h"

namespace zorvik::testing {

// A `zorvik drive` session run as a child process and talked to line by line, the way a script
// does. Every command that answers "ok": false is reported as a test failure. What the session
// writes to its error stream lands in the test's output.
class DriveClient {
 public:
  explicit DriveClient(const std::vector<std::string>& options);
  // Quits the session if it still runs.
  ~DriveClient();
  DriveClient(const DriveClient&) = delete;
  DriveClient& operator=(const DriveClient&) = delete;

  // The first line the session printed ({"ok":true,"ready":true,...}), or null.
  const engine::Json& Ready() const { return _ready; }

  // One command and its answer, refused or not; {"ok":false,"error":"no answer"} when the
  // session ended or stayed silent.
  engine::Json Try(const engine::Json& command);
  // One command that must succeed.
  engine::Json Do(const engine::Json& command);

  engine::Json Advance(double seconds);
  engine::Json Frames(int count);
  engine::Json Click(const std::string& path);
  engine::Json Drag(const std::string& from, const std::string& to);
  engine::Json Player();
  std::string CurrentView();
  // The texts under a path by the path of the label; empty when the path is hidden.
  std::vector<std::pair<std::string, std::string>> Texts(const std::string& path);
  // Whether an object at the path is shown.
  bool Shown(const std::string& path);
  engine::Json HostCalls();
  engine::Json Tips();

  // Ends the session with "quit" and returns its exit code (-1 when it had to be killed).
  int Quit();

 private:
  std::string ReadLine();

  std::unique_ptr<engine::ChildProcess> _process;
  engine::Json _ready;
};

}  // namespace zorvik::testing
