#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/game_server.h"
#include "server/server_store.h"
#include "server/wire_records.h"

namespace zorvik::server::testing {

// A folder under the system temp dir, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string ReadFile(const std::filesystem::path& path);

std::string EncryptForWire(const std::string& json, const std::string& key);
std::optional<std::string> DecryptFromWire(const std::string& body, const std::string& key);

// One answer as the game reads it: the HTTP status and, when it decrypts, the envelope.
struct Answer {
  int HttpStatus = 0;
  std::string Body;
  std::optional<Response> Envelope;
  bool Succeeded() const { return Envelope && Envelope->status == "success"; }
  std::optional<NetError> Error() const;
};

// Talks to a server the way the game's client does: the fixed key for "connect", then the
// token header and the server-issued key.
class GameClient {
 public:
  explicit GameClient(int port, std::string host = "127.0.0.1");

  Answer Connect(const std::string& playerId, const std::string& gameId = "zorvik");
  // POST to the base address plus the id, the body encrypted with the session key.
  Answer Send(const std::string& id, const std::string& json);
  // The body-less form: POST to the base address, the id in the "url" header.
  Answer SendWithoutBody(const std::string& id);
  // A raw POST of `body` to "/" + `path` with the session's token.
  Answer Post(const std::string& path, const std::string& body, const std::string& decryptKey);

  template <class T>
  std::optional<T> Result(const Answer& answer) const {
    if (!answer.Succeeded()) return std::nullopt;
    return engine::FromJson<T>(answer.Envelope->msg);
  }

  std::string Token;
  std::string SignKey;
  std::string FixedKey = ZORVIK_SERVER_KEY;

 private:
  Answer Read(const httplib::Result& result, const std::string& key) const;

  httplib::Client _http;
};

// A store and a server on a free loopback port, with a clock the test sets.
class ServerFixture {
 public:
  explicit ServerFixture(ServiceSettings settings = {});
  ~ServerFixture();

  int Port() const { return _server->Port(); }
  GameClient Client() const { return GameClient(Port()); }
  ServerStore& Store() { return *_store; }
  // The --db of the fixture's store.
  const std::string& Db() const { return _db; }

  std::atomic<int64_t> NowMs = 1'700'000'000'000;
  TempDir Dir;

 private:
  std::string _db;
  std::unique_ptr<ServerStore> _store;
  std::unique_ptr<GameServer> _server;
};

// The video reports a store holds, oldest first: their ad type and AAdInfo JSON.
std::vector<std::pair<int, std::string>> StoredAdReports(const std::string& db);

// A host's description of a watched video; each call names an impression of its own unless
// told which.
AAdInfo SampleAdInfo(std::string showId = "");

// Publishes a small withdrawal table as the next version: new-player rows 1 (0.3 yuan) and 2
// (0.5 yuan); daily-benefit rows 2 (0.5 yuan, two cash-outs: ids 201 and 202) and 3 (1.25 yuan,
// one cash-out: 301).
// Every row of these tables fills with one video.
void PublishWithdrawalTables(ServerStore& store);

// Counts `videos` watched videos (adType 1) and `benefitVideos` daily-benefit ones (adType 2) for
// the player, straight in the store: enough of them make a fair client's claims eligible.
void CountVideos(ServerStore& store, const std::string& guid, int videos, int benefitVideos);

// A daily-benefit row for store tests that record withdrawals directly.
inline constexpr WithdrawalRow kSampleRow{WithdrawalLadder::DailyBenefit, 2, 50};

}  // namespace zorvik::server::testing
