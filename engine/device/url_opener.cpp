/*
 * Checks an address and hands it to the installed launcher or, when none is set, to the system's
 * browser, so a custom launcher also receives just addresses that passed.
 */
#include "engine/device/url_opener.h"

#include "engine/device/system_browser.h"
#include "engine/http/web_request.h"
#include "engine/log.h"

namespace zorvik::engine {

namespace {

UrlOpener::Launcher& CustomLauncher() {
  static UrlOpener::Launcher launcher;
  return launcher;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  if (!IsWebAddress(url)) return false;
  // Read as unsigned, UTF-8 bytes from 0x80 up do not count as control characters.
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
  return OpenInSystemBrowser(address);
}

void UrlOpener::SetLauncher(Launcher launcher) {
  CustomLauncher() = std::move(launcher);
}

}  // namespace zorvik::engine
