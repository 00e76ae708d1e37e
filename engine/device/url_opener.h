#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zorvik::engine {

// Opens a web address in the system's browser. Only http and https addresses are opened, and
// the browser is started directly (xdg-open with the address as its one argument), never
// through a shell, so an address cannot run commands.
class UrlOpener {
 public:
  using Launcher = std::function<bool(const std::string& url)>;

  // False, with a log line, for any other address or when the browser cannot be started.
  static bool Open(std::string_view url);
  // Headless runs and tests put their own launcher in place; null brings back the browser.
  static void SetLauncher(Launcher launcher);
  // An http or https address without spaces or control characters.
  static bool IsOpenable(std::string_view url);
};

}  // namespace zorvik::engine
