/*
 * Checks an address and hands it to a replaceable launcher or, without one, to a separately
 * spawned xdg-open. Open is the way in: it calls IsOpenable first, so a custom launcher sees only
 * addresses that passed. Spawned process ids are kept in a shared list, which is cleaned up at the
 * next spawn rather than by waiting.
 */
#include "engine/device/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "engine/http/web_request.h"
#include "engine/log.h"

extern char** environ;

namespace zorvik::engine {

namespace {

UrlOpener::Launcher& CustomLauncher() {
  static UrlOpener::Launcher launcher;
  return launcher;
}

std::vector<pid_t>& Started() {
  static std::vector<pid_t> started;
  return started;
}

// Browsers started earlier are collected here, so none stays a zombie for long.
void ReapFinished() {
  // waitpid gives 0 while the child still runs, its id once it has ended and -1 on an error; the
  // last two both drop the entry.
  std::erase_if(Started(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnBrowser(const std::string& url) {
  ReapFinished();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The browser's chatter must not reach our stdout, which drive mode answers on.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  // The argument list must end with a null pointer, and its strings must outlive the spawn call.
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself. Success means only that the process started; its
  // exit status is not looked at.
  if (failed != 0) {
    Log::Error("the browser (xdg-open) could not be started");
    return false;
  }
  Started().push_back(pid);
  return true;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  // As unsigned char, bytes above 0x7F compare as large values; a signed char would make them
  // negative and refuse them as control characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  std::string address(url);
  if (!IsOpenable(address)) {
    Log::Error("not opened, only http and https addresses are: " + address);
    return false;
  }
  if (auto& launcher = CustomLauncher()) return launcher(address);
  return SpawnBrowser(address);
}

void UrlOpener::SetLauncher(Launcher launcher) {
  CustomLauncher() = std::move(launcher);
}

}  // namespace zorvik::engine
