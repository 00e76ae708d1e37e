#include "engine/device/system_browser.h"

#include "web/platform/browser_library.h"

// In the browser an address opens in a new tab of the page's own browser.
namespace zorvik::engine {

bool OpenInSystemBrowser(const std::string& url) {
  return zorvik_open_tab(url.c_str()) != 0;
}

}  // namespace zorvik::engine
