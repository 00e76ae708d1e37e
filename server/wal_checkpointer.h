#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zorvik::server {

// Copies the write-ahead log back into the database every `period`, on a connection and thread
// of its own, so that no request waits for the disk flushes this takes. Once the log holds
// more than `restartPages`, it runs pass after pass, each shorter than the one before, and
// after each one calls `restart` with the number of pages copied so far, for the writer to
// finish the last few pages and let the log start over.
class WalCheckpointer {
 public:
  WalCheckpointer(std::string path, std::chrono::milliseconds period, int restartPages,
                  std::function<void(int copiedPages)> restart);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

 private:
  void Loop();

  std::string _path;
  std::chrono::milliseconds _period;
  int _restartPages;
  std::function<void(int copiedPages)> _restart;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace zorvik::server
