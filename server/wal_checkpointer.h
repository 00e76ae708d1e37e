#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zorvik::server {

// Copies the write-ahead log back into the database now and then, on a connection and thread
// of its own, so that no request waits for the disk flushes this takes. After each pass it
// tells `afterPass` how many pages the log holds.
class WalCheckpointer {
 public:
  WalCheckpointer(std::string path, std::chrono::milliseconds period,
                  std::function<void(int walPages)> afterPass);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

 private:
  void Loop();

  std::string _path;
  std::chrono::milliseconds _period;
  std::function<void(int walPages)> _afterPass;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace zorvik::server
