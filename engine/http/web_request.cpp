/*
 * Runs one HTTP transfer on a curl easy handle and turns its outcome into flags, an error text and
 * a body. Send sets the handle up and passes the request to HttpClient; OnData collects the answer
 * as it arrives, and Finish sorts the result and frees the handle. _easy is set only from Send
 * until Finish, Abort or destruction, so it tells the other methods whether there is a handle to
 * detach and free. Curl holds pointers into the object during that time.
 */
#include "engine/http/web_request.h"

#include <cctype>

#include "engine/http/curl_library.h"
#include "engine/http/http_client.h"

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

bool IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    // The schemes are given in lower case, so only the address is folded. The cast is needed
    // because tolower is undefined for negative char values.
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_unique<WebRequest>(Method::Get, Kind::Text, std::move(url), "");
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
  return std::make_unique<WebRequest>(Method::Post, Kind::Text, std::move(url), std::move(body));
}

std::unique_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
  return std::make_unique<WebRequest>(Method::Get, Kind::Texture, std::move(url), "");
}

WebRequest::WebRequest(Method method, Kind kind, std::string url, std::string body)
    : _method(method), _kind(kind), _url(std::move(url)), _requestBody(std::move(body)) {}

WebRequest::~WebRequest() {
  // The handle leaves the client before it is freed, and the header list goes last because the
  // handle refers to it.
  if (_easy) HttpClient::Remove(*this);
  if (_easy) Curl().easy_cleanup(Easy(_easy));
  if (_headerList) Curl().slist_free_all(static_cast<curl_slist*>(_headerList));
}

// Names are compared letter for letter, so "Accept" and "accept" stay two entries. Send builds
// curl's list from them, so later calls do not reach the transfer.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
  for (auto& header : _headers)
    if (header.first == name) {
      header.second = std::move(value);
      return;
    }
  _headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::Send() {
  if (_sent) return;
  _sent = true;
  // curl would guess a scheme (and look the name up) for an address without one.
  if (!IsWebAddress(_url)) {
    _done = _networkError = true;
    _error = "not an http or https address: " + _url;
    return;
  }
  const CurlLibrary* curl = CurlLibrary::Get();
  CURL* easy = curl ? curl->easy_init() : nullptr;
  if (!easy) {
    _done = _networkError = true;
    _error = "the transfer could not be set up";
    return;
  }
  _easy = easy;
  // Curl writes its message into this buffer, so the string must keep its size and place while the
  // handle lives.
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
    // The explicit size lets a body contain zero bytes. Curl does not copy the body, so
    // _requestBody must stay unchanged until the transfer ends.
    curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(_requestBody.size()));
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
  // A finished request keeps its result. One that was not sent yet is marked as sent below, so a
  // later Send does nothing.
  if (_done) return;
  if (_easy) HttpClient::Remove(*this);
  _sent = true;
  _done = _networkError = true;
  _error = "Request aborted";
  if (_easy) Curl().easy_cleanup(Easy(_easy));
  _easy = nullptr;
}

size_t WebRequest::OnData(char* data, size_t size, size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  size_t bytes = size * count;
  // With a limit of 10 and 8 bytes stored, a chunk of 3 is refused whole; returning 0 makes curl
  // fail the transfer, and _tooLarge lets Finish name the cause.
  if (request->_body.size() + bytes > request->MaxResponseBytes) {
    request->_tooLarge = true;
    return 0;
  }
  request->_body.append(data, bytes);
  return bytes;
}

void WebRequest::Finish(int curlCode) {
  long code = 0;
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
  } else if (_responseCode >= 400) {
    // Curl reports a 404 as a completed transfer, so the status is checked apart. The body stays
    // readable, but is not decoded as a picture.
    _error = "HTTP/1.1 " + std::to_string(_responseCode);
  } else if (_kind == Kind::Texture) {
    _texture = DecodeTexture(_body);
    if (!_texture) {
      _networkError = true;
      _error = "the answer is not a PNG, JPEG or GIF picture";
    }
  }
  Curl().easy_cleanup(Easy(_easy));
  _easy = nullptr;
}

}  // namespace zorvik::engine
