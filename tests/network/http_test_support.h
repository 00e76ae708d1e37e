#pragma once

#include <chrono>
#include <thread>

#include "engine/http/http_client.h"
#include "engine/http/web_request.h"

namespace zorvik::testing {

// Polls the HTTP client the way the frame loop does, until the request is done or a generous
// deadline passes (a hung request fails the test instead of hanging it).
inline bool PollUntilDone(const engine::WebRequest& request,
                          std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
  auto end = std::chrono::steady_clock::now() + deadline;
  while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
    engine::HttpClient::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return request.IsDone();
}

}  // namespace zorvik::testing
