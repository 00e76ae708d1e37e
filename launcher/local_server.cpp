/*
 * Runs the game server as a child process on a loopback port and learns its address from the first
 * line it prints. Start builds the command line, spawns the child and waits for that line; each
 * failed step logs a reason and gives null, so a LocalServer exists only once its child has
 * announced itself. The object owns the process from then on and stops it in its destructor.
 */
#include "launcher/local_server.h"

#include <vector>

#include "engine/log.h"
#include "launcher/sibling_program.h"

namespace zorvik::launcher {

namespace {
// Must match the child's first output line up to the address, as Start takes the rest of that line
// as the URL.
constexpr std::string_view Announcement = "listening on ";
}  // namespace

std::filesystem::path LocalServer::BinaryBesideThisProgram() {
  return BesideThisProgram("zorvik-server");
}

std::unique_ptr<LocalServer> LocalServer::Start(const Options& options) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(options.Binary, error)) {
    engine::Log::Error("no local game server: " + options.Binary.string() + " is missing");
    return nullptr;
  }
  // Port 0 lets the system pick a free port, so the real one is known only from the announcement
  // read below.
  std::vector<std::string> arguments = {options.Binary.string(),
                                        "--listen",
                                        "127.0.0.1:0",
                                        "--db",
                                        (options.DataDir / "server.db").string(),
                                        "--create"};
  if (!options.Content.empty()) {
    arguments.push_back("--content");
    arguments.push_back(options.Content.string());
  }
  if (!options.GameId.empty()) {
    arguments.push_back("--game-id");
    arguments.push_back(options.GameId);
  }
  if (options.AdIntervalMs) {
    arguments.push_back("--ad-interval-ms");
    arguments.push_back(std::to_string(*options.AdIntervalMs));
  }
  std::string logFile = (options.DataDir / "server.log").string();

  // The server stops when the game dies, however it dies.
  auto process = std::make_unique<engine::ChildProcess>(
      engine::ChildProcess::Options{.Arguments = arguments,
                                    .Input = engine::ChildProcess::EStream::Null,
                                    .Error = engine::ChildProcess::EStream::File,
                                    .ErrorFile = logFile,
                                    .StopWithParent = true});
  if (!process->Started()) {
    engine::Log::Error("no local game server: it could not be started (" + process->StartError() +
                       ")");
    return nullptr;
  }
  // No line within StartTimeout and a line that starts differently count alike as a failed start.
  auto line = process->ReadLine(options.StartTimeout);
  if (!line || !line->starts_with(Announcement)) {
    engine::Log::Error("no local game server: it did not start (see " + logFile + ")");
    return nullptr;
  }
  std::string url = line->substr(Announcement.size());
  if (!url.empty() && url.back() != '/') url += '/';
  engine::Log::Info("local game server at " + url);
  // The constructor is private, which rules out std::make_unique here.
  return std::unique_ptr<LocalServer>(new LocalServer(std::move(process), url));
}

LocalServer::~LocalServer() {
  _process->Stop(std::chrono::milliseconds(5000));
}

}  // namespace zorvik::launcher
