/*
 * Carries one request through a libcurl easy handle: Send configures it and hands it to
 * HttpClient, OnData gathers the body, and Finish records the outcome and frees the handle. Abort
 * and the destructor withdraw it early. The handle holds pointers into the request (its error
 * buffer, its body and the object itself), so the request must stay in place until the handle is
 * gone.
 */
#include <cctype>

#include "engine/http/curl_library.h"
#include "engine/http/http_client.h"
#include "engine/http/web_request.h"

// A request's transfer on libcurl.
namespace zorvik::engine {

namespace {
CURL* Easy(void* handle) {
  return static_cast<CURL*>(handle);
}

// Loaded already wherever a transfer exists.
const CurlLibrary& Curl() {
  return *CurlLibrary::Get();
}
}  // namespace

WebRequest::~WebRequest() {
  // The handle leaves the client before it is freed, and the header list goes last because curl
  // uses it without copying.
  if (_easy) HttpClient::Remove(*this);
  if (_easy) Curl().easy_cleanup(Easy(_easy));
  if (_headerList) Curl().slist_free_all(static_cast<curl_slist*>(_headerList));
}

void WebRequest::Send() {
  if (!BeginSend()) return;
  const CurlLibrary* curl = CurlLibrary::Get();
  CURL* easy = curl ? curl->easy_init() : nullptr;
  if (!easy) {
    _done = _networkError = true;
    _error = "the transfer could not be set up";
    return;
  }
  _easy = easy;
  // curl writes its message here, so the buffer needs its full size and must not be reallocated
  // while the handle lives.
  _curlError.assign(CURL_ERROR_SIZE, '\0');
  curl->easy_setopt(easy, CURLOPT_URL, _url.c_str());
  curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
  curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl->easy_setopt(easy, CURLOPT_USERAGENT, "Zorvik");
  curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, _curlError.data());
  curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
  curl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl->easy_setopt(easy, CURLOPT_PRIVATE, this);
  if (Timeout > 0) curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(Timeout) * 1000L);
  if (_method == Method::Post) {
    curl->easy_setopt(easy, CURLOPT_POST, 1L);
    curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(_requestBody.size()));
    // curl does not copy these bytes, so _requestBody must stay unchanged during the transfer; the
    // size set above lets it contain NULs.
    curl->easy_setopt(easy, CURLOPT_POSTFIELDS, _requestBody.data());
  }
  curl_slist* list = nullptr;
  // Without this curl would wait for a "100 Continue" before sending a larger body.
  list = curl->slist_append(list, "Expect:");
  for (const auto& [name, value] : _headers)
    list = curl->slist_append(list, (name + ": " + value).c_str());
  _headerList = list;
  curl->easy_setopt(easy, CURLOPT_HTTPHEADER, list);
  HttpClient::Add(*this);
}

void WebRequest::Abort() {
  if (_done) return;
  if (_easy) HttpClient::Remove(*this);
  // An unsent request is marked sent as well, so a later Send does nothing.
  _sent = true;
  _done = _networkError = true;
  _error = "Request aborted";
  if (_easy) Curl().easy_cleanup(Easy(_easy));
  _easy = nullptr;
}

size_t WebRequest::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  size_t bytes = size * count;
  if (request->_body.size() + bytes > request->MaxResponseBytes) {
    // Taking fewer bytes than offered makes curl fail the transfer; the flag lets Finish name the
    // real reason.
    request->_tooLarge = true;
    return 0;
  }
  request->_body.append(data, bytes);
  return bytes;
}

void WebRequest::Finish(int curlCode) {
  long code = 0;
  // Read before the cleanup below; the code stays 0 when no response arrived.
  Curl().easy_getinfo(Easy(_easy), CURLINFO_RESPONSE_CODE, &code);
  _responseCode = code;
  _done = true;
  if (curlCode != CURLE_OK) {
    _networkError = true;
    if (_tooLarge)
      _error = "the answer is longer than " + std::to_string(MaxResponseBytes) + " bytes";
    else if (!_curlError.empty() && _curlError[0] != '\0')
      _error = _curlError.c_str();
    else
      _error = Curl().easy_strerror(static_cast<CURLcode>(curlCode));
  } else {
    TakeAnswer();
  }
  Curl().easy_cleanup(Easy(_easy));
  _easy = nullptr;
}

}  // namespace zorvik::engine
