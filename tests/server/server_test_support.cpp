/*
 * Gives the server tests a running server, a client that speaks its encrypted wire format, and
 * helpers that read or fill the store directly. A fixture creates a store in its own temp folder
 * and starts a server over it, whose time comes from the fixture's clock. A client posts to that
 * server and keeps the token and key from a successful connect, which its later sends use, so
 * connecting comes first. Replies pass through one reader that decrypts the body and parses it
 * into an answer.
 */
#include "server/server_test_support.h"

#include <gtest/gtest.h>
#include <atomic>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/crypto.h"
#include "server/postgres_cluster.h"
#include "server/postgres_db.h"
#include "server/sqlite_db.h"

namespace zorvik::server::testing {

TempDir::TempDir() {
  std::random_device random;
  // Two random numbers go into the name so that test processes running side by side get separate
  // folders.
  _path = std::filesystem::temp_directory_path() /
          ("zorvik-server-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, which matters in a
  // destructor, where an escaping exception would end the process.
  std::filesystem::remove_all(_path, ignored);
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps line endings as given, so text written here compares byte for byte with what
  // ReadFile returns.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadFile(const std::filesystem::path& path) {
  // A file that can't be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string EncryptForWire(const std::string& json, const std::string& key) {
  return engine::crypto::Base64Encode(engine::crypto::AesEcb(key).Encrypt(json));
}

std::optional<std::string> DecryptFromWire(const std::string& body, const std::string& key) {
  auto bytes = engine::crypto::Base64Decode(body);
  // Text that isn't valid Base64 ends here, before the key is used.
  if (!bytes) return std::nullopt;
  return engine::crypto::AesEcb(key).Decrypt(*bytes);
}

std::optional<NetError> Answer::Error() const {
  // An empty result covers both a success and a reply without a readable envelope, so it alone
  // doesn't prove that a request worked.
  if (!Envelope || Envelope->status == "success") return std::nullopt;
  return engine::FromJson<NetError>(Envelope->msg);
}

GameClient::GameClient(int port, std::string host) : _http(host, port) {
  // Both timeouts are in seconds; a server that hangs makes the request fail instead of blocking
  // the test run.
  _http.set_connection_timeout(5);
  _http.set_read_timeout(10);
}

Answer GameClient::Read(const httplib::Result& result, const std::string& key) const {
  Answer answer;
  // Without an HTTP reply the answer keeps its defaults: status 0, an empty body and no envelope.
  if (!result) return answer;
  answer.HttpStatus = result->status;
  // The raw body is kept even when decryption fails, so a test can still inspect it.
  answer.Body = result->body;
  if (auto json = DecryptFromWire(result->body, key))
    answer.Envelope = engine::FromJson<Response>(*json);
  return answer;
}

Answer GameClient::Connect(const std::string& playerId, const std::string& gameId) {
  httplib::Headers headers{{"token", ""}};
  auto result = _http.Post("/connect", headers,
                           EncryptForWire(engine::ToJson(ConnectReq{playerId, gameId}), FixedKey),
                           "application/json;charset=utf-8");
  Answer answer = Read(result, FixedKey);
  // Token and SignKey change only after a successful reply, so a refused connect leaves an earlier
  // session usable.
  if (auto response = Result<ConnectResp>(answer)) {
    Token = response->token;
    SignKey = response->signKey;
  }
  return answer;
}

Answer GameClient::Send(const std::string& id, const std::string& json) {
  return Post(id, EncryptForWire(json, SignKey), SignKey);
}

// The decrypt key is separate from the body because a reply may use another key than the
// session's: a refusal for an unknown session is read with FixedKey.
Answer GameClient::Post(const std::string& path, const std::string& body,
                        const std::string& decryptKey) {
  httplib::Headers headers{{"token", Token}};
  return Read(_http.Post(("/" + path).c_str(), headers, body, "application/json;charset=utf-8"),
              decryptKey);
}

Answer GameClient::SendWithoutBody(const std::string& id) {
  httplib::Headers headers{{"token", Token}, {"url", id}};
  return Read(_http.Post("/", headers, "", "application/json;charset=utf-8"), SignKey);
}

ServerFixture::ServerFixture(ServiceSettings settings) {
  _db = NewTestStore(Dir.Path());
  _store = CreateServerStore(_db);
  // The server reads the time through this fixture, so a test moves it by changing NowMs. The
  // value is atomic because server threads read it while the test writes it.
  settings.Clock = [this] { return NowMs.load(); };
  ServerOptions options;
  options.Service = std::move(settings);
  options.Threads = 16;
  _server = std::make_unique<GameServer>(*_store, options);
  // A constructor can't use the ASSERT macros, which return from the function, so a failed start
  // is recorded as a non-fatal failure.
  if (!_server->Start()) ADD_FAILURE() << "the test server did not start";
}

ServerFixture::~ServerFixture() {
  // The server holds a reference to the store, so it is stopped and destroyed before the store
  // goes.
  _server->Stop();
  _server.reset();
  _store.reset();
}

std::vector<std::pair<int, std::string>> StoredAdReports(const std::string& db) {
  std::vector<std::pair<int, std::string>> reports;
  constexpr const char* kQuery = "SELECT ad_type, ad_info FROM ad_reports ORDER BY id";
  // The report rows are read over a connection of its own, opened for whichever database the
  // address names.
  if (IsPostgresAddress(db)) {
    PostgresDb postgres(db);
    auto rows = postgres.Run(kQuery);
    for (int row = 0; row < rows.Count(); ++row)
      reports.emplace_back(static_cast<int>(rows.Int(row, 0)), rows.Text(row, 1));
    return reports;
  }
  SqliteDb sqlite(db);
  auto rows = sqlite.Prepare(kQuery);
  while (rows.Step()) reports.emplace_back(static_cast<int>(rows.Int(0)), rows.Text(1));
  return reports;
}

AAdInfo SampleAdInfo(std::string showId) {
  static std::atomic<int> impressions{0};
  // The counter is shared by the whole process, so calls without an id get show-1, show-2 and so
  // on. Distinct ids matter because the store answers a repeated one as a replay.
  if (showId.empty()) showId = "show-" + std::to_string(++impressions);
  AAdInfo info;
  info.a_networkFirmId = 8;
  info.a_adSourceId = "src-42";
  info.a_ecpm = "12.5";
  info.a_showId = showId;
  info.a_currency = "CNY";
  info.a_scenarioRewardNumber = 3;
  info.a_customRule = "{\"level\":5}";
  return info;
}

void CountVideos(ServerStore& store, const std::string& guid, int videos, int benefitVideos) {
  auto player = store.FindPlayerByGuid(guid);
  // On an unknown guid this leaves only the helper; the calling test runs on with the failure
  // recorded.
  ASSERT_TRUE(player) << guid;
  // Ordinary videos come first: with 2 videos and 1 benefit video, i = 0 and 1 record type 1 and i
  // = 2 records type 2. The last argument is the minimum interval, and 0 lets reports with the
  // same time all count.
  for (int i = 0; i < videos + benefitVideos; ++i)
    store.RecordAdReport(player->Id, i < videos ? 1 : 2, "{}", "", 0, 0);
}

void PublishWithdrawalTables(ServerStore& store) {
  TableJson tables;
  // Each table's rows are a JSON array held as text, which ToJson then escapes inside the outer
  // JSON.
  tables.TableList.push_back(
      {"WithDrawNewPlayer",
       R"([{"id":1,"unlockLevel":2,"amount":0.3,"randomRatioMin":1,"randomRatioMax":1},)"
       R"({"id":2,"unlockLevel":5,"amount":0.5,"randomRatioMin":1,"randomRatioMax":1}])"});
  tables.TableList.push_back(
      {"WithDrawVideo",
       R"([{"id":2,"amount":0.5,"number":2,"randomRatioMin":1,"randomRatioMax":1},)"
       R"({"id":3,"amount":1.25,"number":1,"randomRatioMin":1,"randomRatioMax":1}])"});
  auto newest = store.NewestVersion();
  // Numbering continues from the newest published version, so 4 leads to 5, and an empty store
  // starts at 1.
  int version = newest ? newest->Version + 1 : 1;
  if (!store.PublishTables(version, kUpdateTypeConfig, 0, engine::ToJson(tables), 0))
    ADD_FAILURE() << "the withdrawal tables were not published";
}

}  // namespace zorvik::server::testing
