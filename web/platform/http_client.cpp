#include "engine/http/http_client.h"

#include "web/platform/browser_library.h"

#include <cstdlib>
#include <map>

#include "engine/http/web_request.h"

// The engine's HTTP service in the browser: every WebRequest is one fetch() of the page, whose
// answer waits in the page until Poll() takes it on the main thread, once per frame, as on the
// desktop.

namespace zorvik::engine {

namespace {
std::map<int, WebRequest*>& Requests() {
  static std::map<int, WebRequest*> requests;
  return requests;
}
}  // namespace

void HttpClient::Add(WebRequest& request) {
  std::string headers;
  for (const auto& [name, value] : request._headers) headers += name + ": " + value + "\n";
  const char* method = request._method == WebRequest::Method::Post ? "POST" : "GET";
  int id =
      zorvik_fetch_start(method, request._url.c_str(), headers.c_str(), request._requestBody.data(),
                         static_cast<int>(request._requestBody.size()), request.Timeout,
                         static_cast<int>(request.MaxResponseBytes));
  request._easy = reinterpret_cast<void*>(static_cast<intptr_t>(id));
  Requests()[id] = &request;
}

void HttpClient::Remove(WebRequest& request) {
  int id = static_cast<int>(reinterpret_cast<intptr_t>(request._easy));
  if (Requests().erase(id) > 0) zorvik_fetch_abort(id);
}

void HttpClient::Poll() {
  auto& requests = Requests();
  for (auto it = requests.begin(); it != requests.end();) {
    int status = 0;
    int length = 0;
    char* body = nullptr;
    char* error = nullptr;
    if (!zorvik_fetch_take(it->first, &status, &body, &length, &error)) {
      ++it;
      continue;
    }
    WebRequest* request = it->second;
    it = requests.erase(it);
    request->_responseCode = status;
    if (length >= 0) request->_body.assign(body, static_cast<size_t>(length));
    request->_curlError = error;
    std::free(body);
    std::free(error);
    request->Finish(length >= 0 ? 0 : 1);
  }
}

void HttpClient::CloseIdleConnections() {}

size_t HttpClient::InFlight() {
  return Requests().size();
}

}  // namespace zorvik::engine
