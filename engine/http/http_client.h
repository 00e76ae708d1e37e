#pragma once

#include <chrono>
#include <cstddef>

namespace zorvik::engine {

class WebRequest;

// The engine's HTTP service: every WebRequest in flight is one transfer of a single libcurl
// multi handle, moved forward without blocking by Poll(). No threads of our own: Poll() runs on
// the main thread once per frame, called by the HttpPump component (engine/http/http_pump.h)
// that the game's network manager carries; a request's handlers see its answer in the frame
// it completes. Tests without an engine call Poll() themselves.
class HttpClient {
 public:
  // Moves every transfer forward and completes the finished ones.
  static void Poll();
  // Transfers started and not yet completed.
  static size_t InFlight();
  // Polls until nothing is in flight or `limit` has passed on the wall clock: for frame loops
  // that run faster than the wall clock, so that the network costs them no game time and an
  // answer arrives in a repeatable frame. A transfer's own time-out still ends a silent one.
  static void Settle(std::chrono::steady_clock::duration limit);
  // Closes the kept-alive connections when nothing is in flight, so a server stopped next does
  // not wait for them.
  static void CloseIdleConnections();

 private:
  static void Add(WebRequest& request);
  static void Remove(WebRequest& request);
  friend class WebRequest;
};

}  // namespace zorvik::engine
