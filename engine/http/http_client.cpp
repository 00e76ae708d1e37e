/*
 * Runs web requests over one libcurl multi handle, created on first use. Add enters a request in a
 * map keyed by its easy handle, Poll moves the transfers and passes each result to the Finish of
 * its request, and Remove withdraws a request early. The map holds plain pointers, so a request
 * must stay alive until it is finished or removed.
 */
#include "engine/http/http_client.h"

#include <map>
#include <thread>

#include "engine/http/curl_library.h"
#include "engine/http/web_request.h"
#include "engine/log.h"

namespace zorvik::engine {

namespace {

struct Transfers {
  const CurlLibrary* curl = CurlLibrary::Get();
  CURLM* multi = nullptr;
  std::map<CURL*, WebRequest*> requests;

  Transfers() {
    if (curl) multi = curl->multi_init();
    if (!multi) Log::Error("HTTP: the transfer engine could not be set up");
  }
};

Transfers& Shared() {
  static Transfers transfers;
  return transfers;
}

}  // namespace

void HttpClient::Add(WebRequest& request) {
  auto& shared = Shared();
  auto* easy = static_cast<CURL*>(request._easy);
  // A failed start is reported through Finish before Add returns.
  if (!shared.multi || shared.curl->multi_add_handle(shared.multi, easy) != CURLM_OK) {
    request.Finish(CURLE_FAILED_INIT);
    return;
  }
  shared.requests[easy] = &request;
}

void HttpClient::Remove(WebRequest& request) {
  auto& shared = Shared();
  auto* easy = static_cast<CURL*>(request._easy);
  if (shared.requests.erase(easy) > 0) shared.curl->multi_remove_handle(shared.multi, easy);
}

void HttpClient::Poll() {
  auto& shared = Shared();
  if (!shared.multi || shared.requests.empty()) return;
  int running = 0;
  if (CURLMcode code = shared.curl->multi_perform(shared.multi, &running); code != CURLM_OK)
    Log::Error(std::string("HTTP: ") + shared.curl->multi_strerror(code));
  int left = 0;
  while (CURLMsg* message = shared.curl->multi_info_read(shared.multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Handle and result are copied out first, because libcurl's message is no longer valid once
    // the handle is removed.
    CURL* easy = message->easy_handle;
    CURLcode result = message->data.result;
    auto found = shared.requests.find(easy);
    shared.curl->multi_remove_handle(shared.multi, easy);
    if (found == shared.requests.end()) continue;
    WebRequest* request = found->second;
    // The entry goes before Finish runs, so InFlight() no longer counts this request when its
    // completion is handled.
    shared.requests.erase(found);
    request->Finish(result);
  }
}

void HttpClient::CloseIdleConnections() {
  auto& shared = Shared();
  // Replacing the multi handle is what closes its pooled connections, so it must not happen while
  // transfers are attached to it.
  if (!shared.multi || !shared.requests.empty()) return;
  shared.curl->multi_cleanup(shared.multi);
  shared.multi = shared.curl->multi_init();
}

size_t HttpClient::InFlight() {
  return Shared().requests.size();
}

void HttpClient::Settle(std::chrono::steady_clock::duration limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    Poll();
    if (InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace zorvik::engine
