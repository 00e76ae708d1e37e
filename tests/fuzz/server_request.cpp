// A request to the game server, after the HTTP layer: the first line is the request id (the
// path or the "url" header), the second the "token" header, the rest the decrypted body. A
// token the server does not know is answered as the server answers it, and the request then
// goes on under a session that exists, so every request id reads its body.
#include <unistd.h>

#include <filesystem>
#include <future>
#include <memory>

#include "engine/log.h"
#include "fuzz/fuzz_support.h"
#include "server/game_service.h"
#include "server/server_store.h"

using namespace zorvik;
using namespace zorvik::server;

namespace {

struct Server {
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("zorvik-fuzz-server-" + std::to_string(getpid()));
  std::unique_ptr<ServerStore> Store;
  std::unique_ptr<GameService> Service;
  SessionRecord Session;
  int64_t Now = 1'700'000'000'000;

  Server() {
    engine::Log::SetQuiet(true);
    std::filesystem::create_directories(Folder);
    Store = CreateServerStore((Folder / "server.db").string());
    ServiceSettings settings;
    settings.GameId = "zorvik";
    settings.Clock = [this] { return Now; };
    Service = std::make_unique<GameService>(*Store, settings);
    std::optional<SessionRecord> opened;
    Service->Connect(R"({"playerId":"fuzz-player","gameId":"zorvik"})", opened);
    Session = *opened;
  }
  ~Server() {
    Service.reset();
    Store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Server server;
  auto [id, rest] = fuzzing::FirstLine(fuzzing::Text(data, size));
  auto [token, body] = fuzzing::FirstLine(rest);
  server.Now += 2500;
  if (!GameService::IsKnownRequest(id)) return 0;
  // The HTTP layer answers a failure of the store (an exception) as a server error.
  try {
    if (id == "connect") {
      std::optional<SessionRecord> opened;
      server.Service->Connect(body, opened);
      return 0;
    }
    // A video report is answered on the store's writer thread once committed: the input ends
    // with its answer.
    std::promise<void> answered;
    auto done = answered.get_future();
    auto session = server.Service->FindSession(token);
    server.Service->Handle(id, session ? session->Record : server.Session, body,
                           [&answered](ServiceReply) { answered.set_value(); });
    done.wait();
  } catch (...) {
  }
  return 0;
}
