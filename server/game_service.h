#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/server_store.h"
#include "server/session_registry.h"
#include "server/wire_records.h"
#include "server/withdrawal_catalogue.h"

namespace zorvik::server {

// The errorCode of the NetError in a refusal.
inline constexpr int kErrorBadRequest = 1001;
inline constexpr int kErrorUnknownRequest = 1002;
inline constexpr int kErrorWrongGame = 1003;
inline constexpr int kErrorTooFrequent = 1004;
inline constexpr int kErrorUnknownSession = 1005;
inline constexpr int kErrorServer = 1006;

int64_t WallClockMs();

struct ServiceSettings {
  // The game id a connect must name; empty accepts every game.
  std::string GameId;
  int64_t MinAdIntervalMs = 2000;
  int64_t SessionLifetimeMs = 7LL * 24 * 60 * 60 * 1000;
  ServerClock Clock = WallClockMs;
};

// The answer to one request before encryption: the envelope and the HTTP status it goes with.
struct ServiceReply {
  int HttpStatus = 200;
  Response Envelope;
  // A failure of the server itself answers under the fixed key, whatever the request's key.
  bool UnderFixedKey = false;
  // The refusal's errorCode; 0 for a success.
  int ErrorCode = 0;
  // A video report seen before, answered as a success without counting again.
  bool Replayed = false;
};

ServiceReply SuccessReply(std::string resultJson);
ServiceReply FailureReply(int httpStatus, int errorCode, std::string errorMsg);
// The store or the server failed (1006); logs `what` of the request `id`.
ServiceReply ServerErrorReply(std::string_view id, std::exception_ptr error);

// What each request id does to the store, on plain JSON; the HTTP layer does the keys.
class GameService {
 public:
  GameService(ServerStore& store, ServiceSettings settings);

  static bool IsKnownRequest(std::string_view id);

  // "connect": the answer, and the session it opened when it succeeded.
  ServiceReply Connect(std::string_view json, std::optional<SessionRecord>& opened);
  // Told the answer to a request, once; on the store's writer thread when the request waited
  // for a commit, so it must not block.
  using Reply = std::function<void(ServiceReply)>;

  // Every other request id, for the player of `session`. A video report does not hold the
  // calling thread while the store commits it; the other requests answer before returning.
  void Handle(std::string_view id, const SessionRecord& session, std::string_view json,
              Reply reply);

  std::optional<LiveSession> FindSession(std::string_view token);

 private:
  void AddAdCount(const SessionRecord& session, std::string_view json, Reply reply);
  ServiceReply SyncAdCount(const SessionRecord& session);
  ServiceReply BindWeChat(const SessionRecord& session, std::string_view json);
  ServiceReply Withdraw(const SessionRecord& session, std::string_view json);
  // Answers success:false to a withdrawal, logs the reason and keeps the claim for the operator.
  ServiceReply Refuse(const SessionRecord& session, const std::string& withdrawId,
                      const std::optional<WithdrawalRow>& row, const std::string& reason,
                      PlayerCounters counters);
  // The withdrawal rows of the newest published tables.
  std::shared_ptr<const WithdrawalCatalogue> Catalogue();

  ServerStore& _store;
  ServiceSettings _settings;
  SessionRegistry _sessions;
  std::mutex _catalogueMutex;
  int _catalogueVersion = 0;
  std::shared_ptr<const WithdrawalCatalogue> _catalogue = std::make_shared<WithdrawalCatalogue>();
};

}  // namespace zorvik::server
