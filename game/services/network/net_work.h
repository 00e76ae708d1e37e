#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/rules/protocol/protocol.h"

#include "engine/core/routine.h"
#include "engine/json.h"
#include "game/rules/common/server_link.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/protocol/net_error.h"
#include "game/rules/records/i_cryption.h"
#include "game/services/network/request.h"

namespace zorvik {

// The game's client of its game server: encrypted JSON posted to Url + request id, answers read
// out of the envelope, a token and a key issued at connect. Also plain GET and form POST
// routines for whole texts. Nothing is sent in audit mode.
//
// Requests are advanced in Update; the transfers themselves move in the engine's HttpClient,
// which the HttpPump that this component adds to its object polls once per frame.
class NetWork : public SingletonBehaviour<NetWork, ServerLink>, public ServerLink {
 public:
  // The connect key shared with the game server (a build setting).
  static inline const std::string KEY = ZORVIK_SERVER_KEY;
  // The stored settings the scene reads Url and Timeout from.
  static constexpr std::string_view UrlSetting = "NetWork.Url";
  static constexpr std::string_view TimeoutSetting = "NetWork.Timeout";
  static constexpr int DefaultTimeout = 10;
  // Time-out of the GET and form routines, in seconds.
  static constexpr int RoutineTimeout = 5;

  using ConnectReq = zorvik::ConnectReq;
  using ConnectResp = zorvik::ConnectResp;

  using TextAction = std::function<void(const std::string& text)>;

  std::string Url;               // base address; the request id is appended as it is
  int Timeout = DefaultTimeout;  // seconds, of each transfer and of each request's countdown
  bool isConnecting = false;
  std::function<void(bool)> connectBack;

  NetWork();

  void SendToServer(const std::string& id, const std::string& json,
                    std::function<void(const std::string& answer)> onAnswer) override;

  void Connect(const std::string& playerID, std::function<void(bool)> ConnectBackCall);
  // Null in audit mode (nothing is sent). Either handler may be null. A request the server
  // refuses as of an unknown session connects again (once for all such requests under way) and
  // is sent once more; only the second answer reaches the handlers. The handle returned is the
  // first sending's.
  std::shared_ptr<IRequest> Send(const std::string& id, const std::string& json,
                                 Request::CallbackHandler callbackHandler,
                                 Request::ErrorHandler errorHandler);
  bool Connected() const { return _connected; }
  void AddErrorMessage(const std::optional<NetError>& error);
  // The oldest error of a request that timed out; none when there is none.
  std::optional<NetError> ConsumeError();

  // Routines to run on a component: fetch the whole text at `url` (GET), or post the form `dic`
  // in key order. successAction gets a non-empty text of a 200 answer; anything else calls
  // errorAction.
  static engine::Routine Request(std::string url, TextAction successAction,
                                 std::function<void()> errorAction);
  static engine::Routine Post(std::string url, TextAction successAction,
                              std::function<void()> errorAction,
                              std::map<std::string, std::string> dic);
  static std::string FormBody(const std::map<std::string, std::string>& dic);

  size_t PendingRequests() const { return _requests.size(); }
  // The cipher of the next request: the fixed key until a connect succeeds, then the server's.
  const ICryption& CurrentCryption() const { return *_cryption; }
  bool HasToken() const { return !_token.empty(); }
  const std::string& Token() const { return _token; }

  // Takes the result of a "connect" answer: the token and the key of the session.
  void OnConnect(const std::string& json);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // A request waiting for the new session to be sent again.
  struct Retry {
    std::string Id;
    std::string Json;
    Request::CallbackHandler CallbackHandler;
    Request::ErrorHandler ErrorHandler;
  };

  std::shared_ptr<zorvik::Request> SendOnce(const std::string& id, const std::string& json,
                                            Request::CallbackHandler callbackHandler,
                                            Request::ErrorHandler errorHandler, bool mayReconnect);
  // Sends "connect" for _playerId under the fixed key.
  void StartConnect();
  // Connects again for `retry`, unless a connect is under way already, and sends it after.
  void ReconnectFor(Retry retry);
  // Sends the requests that waited for a connect, or fails them when it failed.
  void FinishRetries(bool connected);
  void ConnectFailed();
  std::unique_ptr<engine::WebRequest> CreatePostRequest(const std::string& id,
                                                        const std::string& json) const;

  std::vector<std::shared_ptr<zorvik::Request>> _requests;
  std::vector<std::shared_ptr<zorvik::Request>> _remove;
  std::string _token;
  std::string _playerId;
  std::vector<Retry> _retries;
  bool _connected = false;
  std::deque<NetError> _errors;
  std::shared_ptr<const ICryption> _cryption;
  std::shared_ptr<const ICryption> _fixedKeyCryption;
};

}  // namespace zorvik
