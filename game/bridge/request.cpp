/*
 * Carries one game-server call from sending to its outcome. Send starts the web request and sets
 * the time limit; Update then either counts the limit down or hands a finished request to
 * HandleResponse. Success passes the message to the callback, while a refusal or failure stores
 * _error first and then runs the error handler. Once _remove is set the request is over, and
 * Update and Cancel do nothing more.
 */
#include "game/bridge/request.h"

#include "engine/core/guarded_call.h"
#include "engine/log.h"
#include "game/shell/localization_manager.h"

namespace zorvik {

Request::Request(std::unique_ptr<engine::WebRequest> request,
                 std::shared_ptr<const ICryption> cryption, CallbackHandler callbackHandler,
                 ErrorHandler errorHandler)
    : _request(std::move(request)),
      _cryption(std::move(cryption)),
      _callbackHandler(std::move(callbackHandler)),
      _errorHandler(std::move(errorHandler)) {}

void Request::Send(float timeout) {
  // A second Send is ignored, so it cannot restart the time limit.
  if (_send || !_request) return;
  _send = true;
  _timeout = timeout;
  _request->Send();
}

void Request::Update(float deltaTime) {
  if (_remove) return;
  if (_request && !_request->IsDone()) {
    if (!_send) return;
    // With a limit of 10 and updates of 0.5, the twentieth waiting update reaches 0 and ends the
    // request.
    _timeout -= deltaTime;
    if (_timeout <= 0) {
      // The handlers stay set: NetWork tells a time-out from an answer by them and queues it.
      _remove = true;
      Dispose();
      FailWithNetError();
    }
    return;
  }
  HandleResponse();
}

// Ends the request silently: neither handler runs and _error is left as it was.
void Request::Cancel() {
  if (_remove) return;
  _remove = true;
  Dispose();
}

void Request::HandleResponse() {
  // A null web request lands here too, because Update waits only for one that exists.
  if (!_request || _request->IsHttpError() || _request->IsNetworkError()) {
    if (_request)
      engine::Log::Error("game server call " + _request->Url() + " failed: " + _request->Error());
    FailWithNetError();
  } else {
    std::string json = _cryption ? _cryption->ConductDecrypt(_request->Text()) : _request->Text();
    auto response = engine::FromJson<Response>(json);
    if (!response) {
      engine::Log::Error("the game server's answer is not an envelope it can read");
      FailWithNetError();
    } else if (response->status == "success") {
      if (_callbackHandler)
        engine::GuardedCall("request handler", [&] { _callbackHandler(response->msg); });
    } else {
      // A refusal carries its error as JSON inside msg; when that cannot be parsed, the general
      // network error takes its place.
      _error = engine::FromJson<NetError>(response->msg);
      if (!_error) {
        engine::Log::Error("the game server refused with an error it does not describe: " +
                           response->msg);
        _error =
            NetError{NetErrorCode, LocalizationManager::GetStringOf("net_error"), NetErrorAction};
      }
      if (_errorHandler) engine::GuardedCall("request error handler", [&] { _errorHandler(); });
    }
  }
  _remove = true;
  Dispose();
  _callbackHandler = nullptr;
  _errorHandler = nullptr;
}

void Request::FailWithNetError() {
  std::string text = LocalizationManager::GetStringOf("net_error");
  engine::Log::Error(text);
  HandlerNetError(NetErrorCode, text, NetErrorAction);
}

void Request::HandlerNetError(int code, const std::string& message, int action) {
  _error = NetError{code, message, action};
  if (_errorHandler) engine::GuardedCall("request error handler", [&] { _errorHandler(); });
}

void Request::Dispose() {
  _request.reset();
}

}  // namespace zorvik
