// The installed programs, the Debian package and docs/operations.md, run the way an operator
// runs them.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/install_layout.h"
#include "server/child_process.h"
#include "server/postgres_cluster.h"
#include "server/server_test_support.h"

namespace zorvik::server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::ReadFile;
using testing::RunProgram;
using testing::RunResult;
using testing::TempDir;
using testing::WriteFile;

// The guide and its example files are read from the source tree, while the programs come from the
// build tree or an installation of it.
const fs::path kSource = ZORVIK_SOURCE_DIR;

// Installs the build into `prefix` as `cmake --install` does.
void Install(const fs::path& prefix) {
  // ASSERT_EQ needs a function returning void and leaves only this one; the caller carries on with
  // the failure recorded.
  RunResult installed = RunProgram(
      {ZORVIK_CMAKE_COMMAND, "--install", ZORVIK_BINARY_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(installed.ExitCode, 0) << installed.Output;
}

// The servers here listen on port 0, which lets the system pick a free port, so the real one has
// to be read from the line they print. Returns 0 when that line does not come within 20 seconds;
// callers check for it before they connect.
int PortFrom(ChildProcess& server) {
  auto rest = server.WaitForLine("listening on http://127.0.0.1:", 20s);
  return rest ? std::stoi(*rest) : 0;
}

// What an installed copy must do on its own: check its tables, drive the game with its own
// local server, serve and publish, and simulate players with plots.
void RunInstalledCopy(const fs::path& bin, const fs::path& data, const fs::path& work) {
  RunResult checked = RunProgram({(bin / "zorvik").string(), "tables", "check"});
  EXPECT_EQ(checked.ExitCode, 0) << checked.Output;
  // The path in the output tells which tables were checked: those belonging to this copy.
  EXPECT_NE(checked.Output.find((data / "content" / "Config").string()), std::string::npos)
      << checked.Output;

  // The command goes in on standard input as one JSON line. No server has been started at this
  // point, so the loopback address in the reply is that of the server the program brings along.
  auto drive = engine::RunProgram(
      {.Arguments = {(bin / "zorvik").string(), "drive", "--data-dir", (work / "player").string()},
       .Input = engine::ChildProcess::EStream::Pipe},
      120s, "{\"cmd\":\"advance\",\"frames\":2}\n");
  EXPECT_EQ(drive.ExitCode, 0) << drive.Output;
  EXPECT_NE(drive.Output.find("\"ready\":true"), std::string::npos) << drive.Output;
  EXPECT_NE(drive.Output.find("\"server\":\"http://127.0.0.1:"), std::string::npos) << drive.Output;

  // One database file serves two steps: the server makes it with --create, and publish later opens
  // it as it was left.
  std::string db = (work / "server.db").string();
  {
    ChildProcess server({(bin / "zorvik-server").string(), "--db", db, "--create", "--listen",
                         "127.0.0.1:0", "--content", (data / "content" / "Config").string()});
    int port = PortFrom(server);
    ASSERT_GT(port, 0) << server.Output(1s);
    httplib::Client http("127.0.0.1", port);
    auto version = http.Get("/version.json");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    // SIGTERM must lead to an orderly exit with code 0. Waiting for it also means the server has
    // let go of the database file before publish opens it.
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(10s), 0);
  }
  RunResult published =
      RunProgram({(bin / "zorvik-server").string(), "publish", "--db", db, "--content",
                  (data / "content" / "Config_Audit").string(), "--version", "2", "--audit", "1"});
  EXPECT_EQ(published.ExitCode, 0) << published.Output;

  fs::path out = work / "sim";
  // One player for a tenth of an hour is a small simulation; the summary and the plot on disk show
  // that it got through to its last outputs.
  RunResult sim = RunProgram({(bin / "zorvik").string(), "sim", "--players", "1", "--hours", "0.1",
                              "--days", "1", "--out", out.string()});
  EXPECT_TRUE(fs::exists(out / "summary.json")) << sim.Output;
  EXPECT_TRUE(fs::exists(out / "plots" / "progress.png")) << sim.Output;
}

TEST(InstalledCopy, RunsFromItsPrefixAfterItIsMoved) {
  TempDir dir;
  Install(dir / "first");
  // Nothing in the programs names the prefix: the whole copy may move.
  fs::rename(dir / "first", dir / "moved");
  fs::path prefix = dir / "moved";
  // The list takes something from each part of an installation: programs, tables, scripts, the
  // guide and its examples.
  for (const char* file :
       {"bin/zorvik", "bin/zorvik-server", "bin/zorvik-desktop",
        "share/zorvik/content/Config/Hero.json", "share/zorvik/scripts/sim_plots",
        "share/doc/zorvik/operations.md", "share/doc/zorvik/examples/zorvik-server.service"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  RunInstalledCopy(prefix / "bin", prefix / "share" / "zorvik", dir.Path());

  // The copy reads its own tables, not the sources it was built from.
  fs::remove(prefix / "share/zorvik/content/Config/Hero.json");
  // A missing table has to be reported, with exit code 1 and the table's name in the output, and
  // not skipped.
  RunResult broken = RunProgram({(prefix / "bin" / "zorvik").string(), "tables", "check"});
  EXPECT_EQ(broken.ExitCode, 1) << broken.Output;
  EXPECT_NE(broken.Output.find("Hero"), std::string::npos) << broken.Output;
}

TEST(DebianPackage, NamesItsDependenciesAndRunsFromAScratchRoot) {
  TempDir dir;
  // -B puts the package into the temporary directory instead of the build tree.
  RunResult packed =
      RunProgram({ZORVIK_CPACK_COMMAND, "--config", ZORVIK_BINARY_DIR "/CPackConfig.cmake", "-B",
                  (dir / "package").string()});
  ASSERT_EQ(packed.ExitCode, 0) << packed.Output;
  fs::path deb;
  // The package is found by its extension, as its full name is not fixed here and CPack leaves its
  // working directory beside it.
  for (const auto& entry : fs::directory_iterator(dir / "package"))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << packed.Output;

  RunResult depends = RunProgram({"dpkg-deb", "--field", deb.string(), "Depends"});
  ASSERT_EQ(depends.ExitCode, 0) << depends.Output;
  // The libraries the programs link (found by dpkg-shlibdeps) and the one they open.
  for (const char* package :
       {"libc6", "libpq5", "libsystemd0", "libsdl2-2.0-0", "libcurl4", "fonts-wqy-microhei"})
    EXPECT_NE(depends.Output.find(package), std::string::npos) << depends.Output;
  RunResult version = RunProgram({"dpkg-deb", "--field", deb.string(), "Version"});
  // Asked for a single field, dpkg-deb prints the bare value and a newline, so the whole output
  // can be compared.
  EXPECT_EQ(version.Output, std::string(engine::ProjectVersion()) + "\n");

  fs::path root = dir / "root";
  // --extract only unpacks the files. It needs no root rights, runs no maintainer scripts and
  // checks no dependencies, so the package can be tried without installing it.
  RunResult unpacked = RunProgram({"dpkg-deb", "--extract", deb.string(), root.string()});
  ASSERT_EQ(unpacked.ExitCode, 0) << unpacked.Output;
  RunResult serverVersion = RunProgram({(root / "usr/bin/zorvik-server").string(), "--version"});
  EXPECT_EQ(serverVersion.Output, "zorvik-server " + std::string(engine::ProjectVersion()) + "\n");
  // The package has to keep bin and share in the same places relative to each other as a plain
  // installation does.
  RunInstalledCopy(root / "usr" / "bin", root / "usr" / "share" / "zorvik", dir.Path());
}

// The blocks of docs/operations.md marked as tested, in order.
std::vector<std::string> TestedBlocks(const std::string& guide) {
  std::vector<std::string> blocks;
  std::istringstream lines(guide);
  std::string line;
  // `marked` means that a tag was seen and its fence is still to come; `inside` means between the
  // fences. Other lines after the tag do not clear `marked`, so text may stand between the tag and
  // its block.
  bool marked = false;
  bool inside = false;
  std::string block;
  while (std::getline(lines, line)) {
    // Tested first, so that a line inside a block is taken as content whatever it says. The tag, a
    // sh fence, the lines a and b and a closing fence give one block, "a\nb\n".
    if (inside) {
      if (line == "```") {
        blocks.push_back(block);
        inside = false;
      } else {
        block += line + "\n";
      }
    } else if (line == "<!-- tested -->") {
      marked = true;
    } else if (marked && line == "```sh") {
      inside = true;
      marked = false;
      block.clear();
    }
  }
  // A block whose closing fence is missing is not in the result, because blocks are added at that
  // fence.
  return blocks;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// expanded again: replacing "a" by "ba" in "aa" gives "baba". `from` must not be empty, since an
// empty string is found at every position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(OperationsGuide, TheExamplesAreTheGuidesAndTheUnitVerifies) {
  std::string guide = ReadFile(kSource / "docs" / "operations.md");
  std::string start = "cat > /etc/zorvik/haproxy.cfg <<'EOF'\n";
  size_t from = guide.find(start);
  ASSERT_NE(from, std::string::npos);
  from += start.size();
  // The end marker's match begins at the newline closing the last line, and the + 1 keeps that
  // newline. A body "ab" followed by "\nEOF\n" gives "ab\n", which is how the file itself ends.
  EXPECT_EQ(guide.substr(from, guide.find("\nEOF\n", from) + 1 - from),
            ReadFile(kSource / "docs" / "examples" / "haproxy.cfg"));

  // The environment file sets real settings only: each is a variable the server reads.
  std::istringstream settings(ReadFile(kSource / "docs" / "examples" / "zorvik-server.env"));
  std::string line;
  while (std::getline(settings, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::string name = line.substr(0, line.find('='));
    // Looking for the name with its backquotes keeps a longer name that merely contains it from
    // counting.
    EXPECT_NE(guide.find("`" + name + "`"), std::string::npos) << name << " is not in the guide";
  }

  RunResult analyze = RunProgram({"systemd-analyze", "--version"});
  // Only the unit check needs this tool; the comparisons above have already run when the test is
  // skipped.
  if (analyze.ExitCode != 0) GTEST_SKIP() << "no systemd-analyze here";
  TempDir dir;
  Install(dir / "prefix");
  std::string unit = ReadFile(kSource / "docs" / "examples" / "zorvik-server.service");
  // Guards the replacement below: if the unit named another program, ReplaceAll would not point it
  // at the installed one, and the check would look at the wrong path.
  ASSERT_NE(unit.find("ExecStart=/usr/bin/zorvik-server\n"), std::string::npos);
  unit = ReplaceAll(unit, "/usr/bin/zorvik-server", (dir / "prefix/bin/zorvik-server").string());
  WriteFile(dir / "zorvik-server.service", unit);
  RunResult verified =
      RunProgram({"systemd-analyze", "verify", (dir / "zorvik-server.service").string()});
  EXPECT_EQ(verified.ExitCode, 0) << verified.Output;
  // systemd-analyze can print warnings and still exit with 0, so silence is required as well.
  EXPECT_EQ(verified.Output, "");
}

TEST(OperationsGuide, TheTestedStepsRunAsWritten) {
  testing::PostgresCluster postgres("postgres");
  ASSERT_TRUE(postgres.Running()) << postgres.Failure();
  TempDir dir;
  fs::path work = dir / "work";
  fs::create_directories(work);
  // The script starts in `work`, so a relative path beginning with build/ leads to the real build
  // tree.
  fs::create_directory_symlink(ZORVIK_BINARY_DIR, work / "build");

  std::string script = ReadFile(kSource / "docs" / "operations.md");
  std::vector<std::string> blocks = TestedBlocks(script);
  // A lower bound, so that markers lost from the guide cannot quietly shrink this test.
  ASSERT_GE(blocks.size(), 8u);
  std::string steps;
  // Joined into one script, the blocks share variables, the current directory and background jobs,
  // as they would in an operator's shell.
  for (const std::string& block : blocks) steps += block;
  // Fixed system paths and ports become scratch directories and free ports:
  // /etc/zorvik/haproxy.cfg turns into etc/haproxy.cfg below the temporary directory. No key is
  // part of another key, so the order of the map does not matter.
  const std::map<std::string, std::string> moved = {
      {"/opt/zorvik", (dir / "opt").string()},
      {"/etc/zorvik", (dir / "etc").string()},
      {"/var/lib/zorvik", (dir / "lib").string()},
      {"/var/log/zorvik", (dir / "log").string()},
      {"/var/backups/zorvik", (dir / "backups").string()},
      {"127.0.0.1:8377", "127.0.0.1:" + std::to_string(testing::FreeLoopbackPort())},
      {"127.0.0.1:8401", "127.0.0.1:" + std::to_string(testing::FreeLoopbackPort())},
      {"127.0.0.1:8402", "127.0.0.1:" + std::to_string(testing::FreeLoopbackPort())},
      {"127.0.0.1:5432", "127.0.0.1:" + std::to_string(postgres.Port())},
  };
  for (const auto& [from, to] : moved) steps = ReplaceAll(steps, from, to);
  // The harness: stop on the first failure, leave nothing running, and run `sudo -u postgres`
  // as the test cluster's superuser.
  std::string harness = "set -euo pipefail\ncd " + work.string() +
                        "\n"
                        "echo $$ > " +
                        (dir / "script.pid").string() +
                        "\n"
                        "trap 'kill $(jobs -p) 2>/dev/null || true; wait || true' EXIT\n"
                        "sudo() { if [ \"$1\" = -u ]; then local who=$2; shift 2; "
                        "PGUSER=$who \"$@\"; else \"$@\"; fi; }\n"
                        "export PGHOST=127.0.0.1 PGPORT=" +
                        std::to_string(postgres.Port()) + "\nset -x\n";
  WriteFile(dir / "steps.sh", harness + steps);

  // setsid makes the script the leader of a session and process group of its own, so the pid it
  // writes to script.pid is also the id of the group.
  ChildProcess run({"setsid", "bash", (dir / "steps.sh").string()}, {"HOME=" + work.string()});
  auto code = run.Wait(240s);
  std::string output = run.Output(1s);
  std::string pid = ReadFile(dir / "script.pid");
  // The negative pid ends the whole group, including servers the script left behind when it failed
  // or ran out of time. This must come before the assertion, which would leave the test at once.
  if (!pid.empty()) kill(-std::stoi(pid), SIGKILL);
  ASSERT_EQ(code, 0) << output << "\n--- the script:\n" << harness + steps;
  // Exit code 0 alone could come from steps that did nothing, so two traces of their work are
  // looked for in the output.
  EXPECT_NE(output.find("zorvik-server " + std::string(engine::ProjectVersion())),
            std::string::npos);
  EXPECT_NE(output.find("\"Version\":1"), std::string::npos) << output;
}

TEST(OperationsGuide, ReadinessFollowsTheDatabase) {
  testing::PostgresCluster postgres("zorvik");
  ASSERT_TRUE(postgres.Running()) << postgres.Failure();
  // Two connections mean that more than one can be left broken when the database restarts, which
  // the loop at the end has to allow for.
  ChildProcess server({ZORVIK_BINARY_DIR "/zorvik-server", "--db", postgres.NewDatabase(),
                       "--create", "--listen", "127.0.0.1:0", "--db-connections", "2"});
  int port = PortFrom(server);
  ASSERT_GT(port, 0) << server.Output(1s);
  httplib::Client http("127.0.0.1", port);
  // 0 stands for no HTTP answer at all, which no real status can be confused with.
  auto status = [&](const char* path) {
    auto answer = http.Get(path);
    return answer ? answer->status : 0;
  };
  EXPECT_EQ(status("/readyz"), 200);
  ASSERT_TRUE(postgres.Stop());
  // Readiness and health part here: without its database the server must refuse traffic, yet the
  // process itself is well and should not be restarted for it.
  EXPECT_EQ(status("/readyz"), 503);
  EXPECT_EQ(status("/healthz"), 200);
  ASSERT_TRUE(postgres.StartAgain()) << postgres.Failure();
  // Each of the server's connections finds the database again on its next use.
  int ready = 0;
  // Ten tries are more than the two connections, each of which may fail once on its broken
  // session. The loop stops at the first 200.
  for (int attempt = 0; attempt < 10 && ready != 200; ++attempt) ready = status("/readyz");
  EXPECT_EQ(ready, 200);
  // The database's error report, several lines from libpq, is one line of the log.
  std::string log = server.Output(1s);
  EXPECT_NE(log.find("not ready, the store does not answer"), std::string::npos) << log;
  std::istringstream lines(log);
  std::string line;
  // A raw continuation line of the libpq report would start with neither prefix and fail here.
  while (std::getline(lines, line))
    EXPECT_TRUE(line.starts_with("[20") || line.starts_with("listening on ")) << line;
}

}  // namespace
}  // namespace zorvik::server
