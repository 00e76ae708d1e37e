#pragma once

#include <filesystem>
#include <string>

namespace zorvik::server::testing {

// A PostgreSQL cluster of the test program's own: created with initdb in a temporary folder,
// serving on a free loopback port, stopped and removed when the program ends. Run as the
// `postgres` system user when the tests run as root, since PostgreSQL refuses root.
class PostgresCluster {
 public:
  // The program's cluster, started on first use. Fails the test when it cannot start.
  static PostgresCluster& Shared();
  // A cluster of the caller's own, whose superuser is `superuser`.
  explicit PostgresCluster(std::string superuser);
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool Running() const { return _running; }
  // The connection string of a new, empty database.
  std::string NewDatabase();
  // Why the cluster did not start.
  const std::string& Failure() const { return _failure; }
  int Port() const { return _port; }
  // Stops the database (fast shutdown) and starts it again on the same port.
  bool Stop();
  bool StartAgain();

 private:
  bool Start();
  std::string Address(const std::string& database) const;

  std::filesystem::path _dir;
  std::filesystem::path _bin;
  int _port = 0;
  std::string _superuser;
  int _databases = 0;
  bool _running = false;
  std::string _failure;
};

// A loopback port free at the moment of the call.
int FreeLoopbackPort();

// True when the suite runs against PostgreSQL (ZORVIK_TEST_STORE=postgresql).
bool TestsUsePostgres();

// The --db of a new, empty store for a test: a file in `dir`, or a new database of the
// program's PostgreSQL cluster when the suite runs against PostgreSQL.
std::string NewTestStore(const std::filesystem::path& dir, const std::string& name = "server.db");

}  // namespace zorvik::server::testing
