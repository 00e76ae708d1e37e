/*
 * Starts zorvik-server as a child process, learns its address from the line it prints, and asks it
 * for a player's counters over encrypted HTTP. The port read at start-up decides whether Serving()
 * holds, and Counters() asks nothing without it. Each Counters() call opens a new session, so no
 * token or key is kept between calls.
 */
#include "drive/game_server_process.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

#include "engine/crypto.h"
#include "engine/json.h"
#include "server/wire_records.h"
#include "support/fixture_content.h"

namespace zorvik::testing {

namespace {
constexpr const char* kContentType = "application/json;charset=utf-8";

// Encrypts first, then encodes, so the binary ciphertext travels as text; Open undoes the two in
// reverse order.
std::string Seal(const std::string& json, const std::string& key) {
  return engine::crypto::Base64Encode(engine::crypto::AesEcb(key).Encrypt(json));
}

// The result of a successful answer, opened with the key the request was under.
template <class T>
std::optional<T> Open(const httplib::Result& result, const std::string& key) {
  // A failed step leaves an empty optional that the next one passes on, so a lost connection, a
  // bad body or a refusal all end as nullopt.
  if (!result || result->status != 200) return std::nullopt;
  auto bytes = engine::crypto::Base64Decode(result->body);
  auto json = bytes ? engine::crypto::AesEcb(key).Decrypt(*bytes) : std::nullopt;
  auto envelope = json ? engine::FromJson<server::Response>(*json) : std::nullopt;
  if (!envelope || envelope->status != "success") return std::nullopt;
  return engine::FromJson<T>(envelope->msg);
}

}  // namespace

GameServerProcess::GameServerProcess(const std::filesystem::path& dir) : _log(dir / "server.log") {
  std::filesystem::create_directories(dir);
  _process = std::make_unique<engine::ChildProcess>(engine::ChildProcess::Options{
      .Arguments = {ZORVIK_BINARY_DIR "/zorvik-server", "--listen", "127.0.0.1:0", "--db",
                    (dir / "server.db").string(), "--create", "--content", FixtureTables.string(),
                    // The game runs on a virtual clock far ahead of the wall clock the server
                    // measures its interval on: its reports come bunched.
                    "--ad-interval-ms", "0"},
      .Input = engine::ChildProcess::EStream::Null,
      .Error = engine::ChildProcess::EStream::File,
      .ErrorFile = _log});
  auto url = _process->WaitForLine("listening on ", std::chrono::seconds(10));
  // ADD_FAILURE does not throw, so the object still gets built, with _port left at 0.
  if (!url) {
    ADD_FAILURE() << "zorvik-server did not start (" << _process->StartError() << "); see " << _log;
    return;
  }
  _url = *url;
  if (!_url.ends_with("/")) _url += "/";
  size_t colon = _url.rfind(':');
  _port = std::atoi(_url.c_str() + colon + 1);
}

GameServerProcess::~GameServerProcess() {
  if (!_process->Running()) return;
  int code = _process->Stop(std::chrono::seconds(5));
  if (code != 0) ADD_FAILURE() << "zorvik-server ended with code " << code << "; see " << _log;
}

std::optional<AdCounters> GameServerProcess::Counters(const std::string& playerGuid) const {
  if (!Serving()) return std::nullopt;
  httplib::Client http("127.0.0.1", _port);
  http.set_connection_timeout(5);
  http.set_read_timeout(5);
  const std::string fixedKey = ZORVIK_SERVER_KEY;
  auto session = Open<server::ConnectResp>(
      http.Post("/connect", {{"token", ""}},
                Seal(engine::ToJson(server::ConnectReq{playerGuid, "zorvik"}), fixedKey),
                kContentType),
      fixedKey);
  if (!session) return std::nullopt;
  // The token names the session, and this answer is opened with the signKey from "connect", no
  // longer with the fixed key.
  auto counters = Open<server::SyncAdCountResp>(
      http.Post("/", {{"token", session->token}, {"url", "syncadcount"}}, "", kContentType),
      session->signKey);
  if (!counters) return std::nullopt;
  return AdCounters{counters->adCoin, counters->adCount};
}

}  // namespace zorvik::testing
