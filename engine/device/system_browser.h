#pragma once

#include <string>

namespace zorvik::engine {

// Starts the system's browser on an address already checked as openable (UrlOpener); false,
// with a log line, when it cannot be started.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace zorvik::engine
