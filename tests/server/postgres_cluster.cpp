/*
 * Runs a private PostgreSQL server for the tests by calling initdb and pg_ctl as child programs.
 * The constructor finds the programs, makes a folder, creates the cluster in it and starts it.
 * When a step fails, the object stays not running and keeps the reason, so check that before
 * asking for a database. NewTestStore is the usual way in and picks between a plain file path and
 * a new database of the shared cluster.
 */
#include "server/postgres_cluster.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <utility>

#include "server/child_process.h"
#include "server/postgres_db.h"

namespace zorvik::server::testing {

namespace {

// Takes the greatest path, compared as text, that holds an initdb. A missing folder ends up as an
// empty result, since the error code keeps the iterator from throwing.
std::filesystem::path PostgresBin() {
  std::filesystem::path newest;
  std::error_code error;
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error))
    if (std::filesystem::exists(version.path() / "bin" / "initdb") && version.path() > newest)
      newest = version.path();
  return newest.empty() ? newest : newest / "bin";
}

// PostgreSQL's programs refuse to run as root: then they run as the `postgres` user.
std::vector<std::string> AsClusterOwner(std::vector<std::string> command) {
  if (geteuid() != 0) return command;
  // The `--` ends runuser's own options, so that -D and the like reach the PostgreSQL program.
  command.insert(command.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
  return command;
}

}  // namespace

int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0, which asks the kernel to pick a free one; getsockname then reads
  // which. The result is 0 if either call fails.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

PostgresCluster& PostgresCluster::Shared() {
  static PostgresCluster cluster("zorvik");
  // ADD_FAILURE does not end the test, so a cluster that is not running is still returned. It is
  // not started again by later calls; each of them reports the failure anew.
  if (!cluster._running) ADD_FAILURE() << "PostgreSQL did not start: " << cluster._failure;
  return cluster;
}

PostgresCluster::PostgresCluster(std::string superuser) : _superuser(std::move(superuser)) {
  _bin = PostgresBin();
  if (_bin.empty()) {
    _failure = "no PostgreSQL under /usr/lib/postgresql (scripts/setup installs it)";
    return;
  }
  std::random_device random;
  // Under root the folder must be reachable by the postgres user: /tmp, whatever TMPDIR says.
  _dir = (geteuid() == 0 ? std::filesystem::path("/tmp") : std::filesystem::temp_directory_path()) /
         ("zorvik-postgres-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(_dir);
  if (geteuid() == 0) {
    passwd* owner = getpwnam("postgres");
    // initdb runs as postgres and must be able to create the data folder in here.
    if (!owner || chown(_dir.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
      _failure = "no postgres user to run PostgreSQL as";
      return;
    }
  }
  // With "trust" the server asks for no password, which is why Address has none.
  RunResult made = RunProgram(
      AsClusterOwner({(_bin / "initdb").string(), "-D", (_dir / "data").string(), "-A", "trust",
                      "-U", _superuser, "-E", "UTF8", "--no-locale", "--no-sync"}));
  if (made.ExitCode != 0) {
    _failure = "initdb failed: " + made.Output;
    return;
  }
  // A port taken between the choice and the start is tried again with another.
  for (int attempt = 0; attempt < 3 && !_running; ++attempt) Start();
}

bool PostgresCluster::Start() {
  _port = FreeLoopbackPort();
  return StartAgain();
}

bool PostgresCluster::Stop() {
  RunResult stopped = RunProgram(AsClusterOwner(
      {(_bin / "pg_ctl").string(), "-D", (_dir / "data").string(), "-m", "fast", "-w", "stop"}));
  // pg_ctl waits for the shutdown (-w), so after a success the port and data folder are free for
  // StartAgain. If the stop fails, the server still counts as running.
  _running = stopped.ExitCode != 0;
  return !_running;
}

bool PostgresCluster::StartAgain() {
  // fsync off: the tests kill servers, never the machine, and the cluster is thrown away.
  std::string options = "-p " + std::to_string(_port) + " -k " + _dir.string() +
                        " -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off"
                        " -c max_connections=200 -c shared_buffers=32MB";
  // Waits up to 60 seconds until the server takes connections, so a true result means it can be
  // used at once.
  RunResult started = RunProgram(
      AsClusterOwner({(_bin / "pg_ctl").string(), "-D", (_dir / "data").string(), "-l",
                      (_dir / "log").string(), "-w", "-t", "60", "-o", options, "start"}));
  _running = started.ExitCode == 0;
  if (_running) return true;
  _failure = "pg_ctl start failed: " + started.Output;
  return false;
}

PostgresCluster::~PostgresCluster() {
  // An immediate stop skips the clean shutdown, as the data is deleted next. The server has to be
  // down before its folder goes.
  if (_running)
    RunProgram(AsClusterOwner({(_bin / "pg_ctl").string(), "-D", (_dir / "data").string(), "-m",
                               "immediate", "-w", "stop"}));
  std::error_code ignored;
  if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
}

std::string PostgresCluster::Address(const std::string& database) const {
  return "postgresql://" + _superuser + "@127.0.0.1:" + std::to_string(_port) + "/" + database;
}

std::string PostgresCluster::NewDatabase() {
  std::string name = "store" + std::to_string(++_databases);
  // A new database is created over a connection to an existing one; initdb makes `postgres`.
  PostgresDb admin(Address("postgres"));
  admin.Exec("CREATE DATABASE " + name);
  return Address(name);
}

bool TestsUsePostgres() {
  const char* store = std::getenv("ZORVIK_TEST_STORE");
  return store && std::string_view(store) == "postgresql";
}

std::string NewTestStore(const std::filesystem::path& dir, const std::string& name) {
  // Returns before touching Shared(), so a run on files starts no PostgreSQL.
  if (!TestsUsePostgres()) return (dir / name).string();
  return PostgresCluster::Shared().NewDatabase();
}

}  // namespace zorvik::server::testing
