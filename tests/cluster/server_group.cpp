/*
 * Starts server processes one after another on a newly made database and learns from each one's
 * output where it can be reached.
 */
#include "cluster/server_group.h"

#include <gtest/gtest.h>

#include "server/postgres_cluster.h"

namespace zorvik::server::testing {

using namespace std::chrono_literals;

ServerGroup::ServerGroup(int servers, int adIntervalMs)
    : _db(PostgresCluster::Shared().NewDatabase()), _adIntervalMs(adIntervalMs) {
  for (int i = 0; i < servers; ++i) Add();
}

int ServerGroup::Add() {
  // Port 0 lets the system pick a free port, which the server then prints.
  _processes.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{
      ServerBinary(), "--listen", "127.0.0.1:0", "--db", _db, "--create", "--ad-interval-ms",
      std::to_string(_adIntervalMs), "--threads", "4"}));
  auto rest = _processes.back()->WaitForLine("listening on http://127.0.0.1:", 20s);
  // A server that did not start still gets an entry, 0, so that ports and processes keep the same
  // indexes.
  _ports.push_back(rest ? std::stoi(*rest) : 0);
  if (_ports.back() == 0)
    ADD_FAILURE() << "a server did not start: " << _processes.back()->Output(1s);
  return Size() - 1;
}

}  // namespace zorvik::server::testing
