#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zorvik::testing {

// An HTTP server on a free loopback port, serving the handlers a test registers on Http before
// Start(), on threads of its own.
class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Start() {
    // One request per connection: the client keeps idle connections open, and a kept-alive
    // connection would hold Stop() until the server gives up on it.
    Http.set_keep_alive_max_count(1);
    _port = Http.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { Http.listen_after_bind(); });
    while (!Http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    Release();
    if (_thread.joinable()) {
      Http.stop();
      _thread.join();
    }
  }
  int Port() const { return _port; }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

  // A handler that holds its answer until Release() or the server stops: a server too slow for
  // any time-out, without sleeping in the test.
  void Hold(std::unique_lock<std::mutex>& lock) {
    _released.wait(lock, [this] { return _open; });
  }
  std::mutex& HoldMutex() { return _holdMutex; }
  void Release() {
    {
      std::lock_guard lock(_holdMutex);
      _open = true;
    }
    _released.notify_all();
  }

  httplib::Server Http;

 private:
  int _port = 0;
  std::thread _thread;
  std::mutex _holdMutex;
  std::condition_variable _released;
  bool _open = false;
};

// A loopback port that nothing listens on: bound once, then closed.
inline int UnusedLoopbackPort() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

}  // namespace zorvik::testing
