#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zorvik::tools {

// A zorvik-server of our own on a free loopback port, for a game started without --server.
// It keeps its store beside the saved records and is stopped with the object.
class LocalServer {
 public:
  // `tables` is the table folder the server offers; none (with the reason on stderr) when the
  // server cannot be started.
  static std::unique_ptr<LocalServer> Start(const std::filesystem::path& dataDir,
                                            const std::filesystem::path& tables);
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  ~LocalServer();

  // The base address the game posts to, ending in "/".
  const std::string& Url() const { return _url; }

 private:
  LocalServer(pid_t pid, int out, std::string url) : _pid(pid), _out(out), _url(std::move(url)) {}
  pid_t _pid = -1;
  int _out = -1;
  std::string _url;
};

}  // namespace zorvik::tools
