#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "game/rules/protocol/protocol.h"

#include "engine/http/web_request.h"
#include "engine/json.h"
#include "game/rules/protocol/net_error.h"
#include "game/rules/records/i_cryption.h"

namespace zorvik {

// A game-server call that its sender may give up on.
class IRequest {
 public:
  virtual ~IRequest() = default;
  virtual void Cancel() = 0;
};

// One game-server call in flight: its web request, the cipher it was made with (which also
// reads the answer), its handlers and its client-side time-out. NetWork advances it every frame.
class Request : public IRequest {
 public:
  using Response = zorvik::Response;
  using CallbackHandler = std::function<void(const std::string& msg)>;
  using ErrorHandler = std::function<void()>;

  // The code, text key and action of the client's own failure (transport, time-out, an answer
  // that cannot be read).
  static constexpr int NetErrorCode = 1000;
  static constexpr int NetErrorAction = 1;
  // The server's refusal of a token it does not know (expired, retired by a newer connect, or
  // removed), answered with HTTP 401; the server has done nothing with the request.
  static constexpr int UnknownSessionCode = 1005;

  // An answer taken out of its envelope: on success the result's JSON, else the server's error
  // (or the client's own when the server's is unreadable).
  struct Answer {
    bool Success = false;
    std::string Result;
    NetError Error;
  };
  // None when the text is not an envelope sealed with `cryption` (null: the text is plain).
  static std::optional<Answer> ReadAnswer(const ICryption* cryption, const std::string& text);

  Request(std::unique_ptr<engine::WebRequest> request, std::shared_ptr<const ICryption> cryption,
          CallbackHandler callbackHandler, ErrorHandler errorHandler);

  // The cipher of the server's answers that name no session (an unknown one among them), which
  // come under the fixed key whatever key the request was sent with.
  void SetFixedKeyCryption(std::shared_ptr<const ICryption> cryption) {
    _fixedKeyCryption = std::move(cryption);
  }

  bool Remove() const { return _remove; }
  const CallbackHandler& callBackHandler() const { return _callbackHandler; }
  const std::optional<NetError>& Error() const { return _error; }
  void SetCallbackHandler(CallbackHandler handler) { _callbackHandler = std::move(handler); }
  void SetErrorHandler(ErrorHandler handler) { _errorHandler = std::move(handler); }

  // Starts the web request once and arms the client-side countdown of `timeout` seconds.
  void Send(float timeout);
  void Update(float deltaTime);
  // Finishes the request without calling either handler.
  void Cancel() override;

  const engine::WebRequest* WebRequest() const { return _request.get(); }

 private:
  void HandleResponse();
  // The server's refusal of the request's session, when the failed answer is one.
  std::optional<NetError> UnknownSessionRefusal() const;
  void HandlerNetError(int code, const std::string& message, int action);
  void FailWithNetError();
  void Dispose();

  std::unique_ptr<engine::WebRequest> _request;
  std::shared_ptr<const ICryption> _cryption;
  std::shared_ptr<const ICryption> _fixedKeyCryption;
  CallbackHandler _callbackHandler;
  ErrorHandler _errorHandler;
  bool _remove = false;
  std::optional<NetError> _error;
  bool _send = false;
  float _timeout = 0;
};

}  // namespace zorvik
