#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/child_process.h"

namespace zorvik::server::testing {

// Several zorvik-server processes on loopback sharing one new database of the test program's
// PostgreSQL cluster.
class ServerGroup {
 public:
  ServerGroup(int servers, int adIntervalMs);
  const std::string& Db() const { return _db; }
  int Size() const { return static_cast<int>(_ports.size()); }
  int Port(int server) const { return _ports[static_cast<size_t>(server)]; }
  ChildProcess& Process(int server) { return *_processes[static_cast<size_t>(server)]; }
  // Starts another server on the same database; its index is returned.
  int Add();

 private:
  std::string _db;
  int _adIntervalMs;
  std::vector<std::unique_ptr<ChildProcess>> _processes;
  std::vector<int> _ports;
};

}  // namespace zorvik::server::testing
