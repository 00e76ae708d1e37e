#include "engine/http/http_client.h"
#include "engine/http/web_request.h"

// A request's transfer in the browser (web/platform/http_client.cpp runs the fetch).
namespace zorvik::engine {

WebRequest::~WebRequest() {
  if (_easy) HttpClient::Remove(*this);
}

void WebRequest::Send() {
  if (!BeginSend()) return;
  HttpClient::Add(*this);
}

void WebRequest::Abort() {
  if (_done) return;
  if (_easy) HttpClient::Remove(*this);
  _easy = nullptr;
  _sent = true;
  _done = _networkError = true;
  _error = "Request aborted";
}

// `failed` is non-zero when no answer came (the reason is in _curlError).
void WebRequest::Finish(int failed) {
  _easy = nullptr;
  _done = true;
  if (failed != 0) {
    _networkError = true;
    _error = _curlError.empty() ? "the request failed" : _curlError;
  } else {
    TakeAnswer();
  }
}

}  // namespace zorvik::engine
