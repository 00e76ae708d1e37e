/*
 * Carries one game server request from sending to its single outcome. Update counts the time down
 * while the transfer runs and passes a finished one to HandleResponse, which decrypts the envelope
 * and calls either the answer or the error handler. Time-out and Cancel are the other two ways to
 * end. Each of them sets _remove, the sign for NetWork to drop the request, and releases the
 * transfer.
 */
#include "game/services/network/request.h"

#include "engine/core/guarded_call.h"
#include "engine/log.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

Request::Request(std::unique_ptr<engine::WebRequest> request,
                 std::shared_ptr<const ICryption> cryption, CallbackHandler callbackHandler,
                 ErrorHandler errorHandler)
    : _request(std::move(request)),
      _cryption(std::move(cryption)),
      _callbackHandler(std::move(callbackHandler)),
      _errorHandler(std::move(errorHandler)) {}

void Request::Send(float timeout) {
  if (_send || !_request) return;
  _send = true;
  _timeout = timeout;
  _request->Send();
}

void Request::Update(float deltaTime) {
  if (_remove) return;
  // Completion is tested before the clock, so an answer that is there in the frame where time
  // would run out still counts. An unsent request waits without losing time.
  if (_request && !_request->IsDone()) {
    if (!_send) return;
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

void Request::Cancel() {
  if (_remove) return;
  _remove = true;
  Dispose();
}

void Request::HandleResponse() {
  // Tested first because this refusal comes as an HTTP error, which the next branch would report
  // as a plain network failure.
  if (auto refusal = UnknownSessionRefusal()) {
    _error = std::move(refusal);
    if (_errorHandler) engine::GuardedCall("request error handler", [&] { _errorHandler(); });
  } else if (!_request || _request->IsHttpError() || _request->IsNetworkError()) {
    if (_request)
      engine::Log::Error("game server call " + _request->Url() + " failed: " + _request->Error());
    FailWithNetError();
  } else if (auto answer = ReadAnswer(_cryption.get(), _request->Text()); !answer) {
    engine::Log::Error("the game server's answer is not an envelope it can read");
    FailWithNetError();
  } else if (answer->Success) {
    if (_callbackHandler)
      engine::GuardedCall("request handler", [&] { _callbackHandler(answer->Result); });
  } else {
    _error = std::move(answer->Error);
    if (_errorHandler) engine::GuardedCall("request error handler", [&] { _errorHandler(); });
  }
  _remove = true;
  Dispose();
  // Clearing the handlers tells NetWork that this was no time-out, and frees whatever they
  // captured.
  _callbackHandler = nullptr;
  _errorHandler = nullptr;
}

std::optional<NetError> Request::UnknownSessionRefusal() const {
  if (!_request || !_request->IsHttpError() || !_fixedKeyCryption) return std::nullopt;
  // Read under the fixed key, not the request's own cipher; without that key no such refusal is
  // recognised.
  auto answer = ReadAnswer(_fixedKeyCryption.get(), _request->Text());
  if (!answer || answer->Success || answer->Error.errorCode != UnknownSessionCode)
    return std::nullopt;
  return answer->Error;
}

std::optional<Request::Answer> Request::ReadAnswer(const ICryption* cryption,
                                                   const std::string& text) {
  // Without a cipher the text is read as plain JSON. Nothing is returned only for an unreadable
  // envelope; a status other than "success" is a refusal, with the error as JSON inside msg.
  auto response = engine::FromJson<Response>(cryption ? cryption->ConductDecrypt(text) : text);
  if (!response) return std::nullopt;
  if (response->status == "success") return Answer{true, std::move(response->msg), {}};
  auto error = engine::FromJson<NetError>(response->msg);
  if (!error) {
    engine::Log::Error("the game server refused with an error it does not describe: " +
                       response->msg);
    error = NetError{NetErrorCode, LocalizationManager::GetStringOf("net_error"), NetErrorAction};
  }
  return Answer{false, {}, std::move(*error)};
}

void Request::FailWithNetError() {
  std::string text = LocalizationManager::GetStringOf("net_error");
  engine::Log::Error(text);
  HandlerNetError(NetErrorCode, text, NetErrorAction);
}

void Request::HandlerNetError(int code, const std::string& message, int action) {
  // Set before the handler runs, so the error is already in place when the handler is called and
  // when NetWork collects it.
  _error = NetError{code, message, action};
  if (_errorHandler) engine::GuardedCall("request error handler", [&] { _errorHandler(); });
}

void Request::Dispose() {
  // Leaves _request null, which Update would take for a finished transfer; _remove, set
  // beforehand, stops it from handling the response again.
  _request.reset();
}

}  // namespace zorvik
