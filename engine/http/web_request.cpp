/*
 * Builds requests and handles the parts of their life that need no transfer library. The factories
 * fix method and kind, and headers gather until the send. BeginSend then admits a request once and
 * refuses other schemes, and TakeAnswer sorts a completed answer into success or error.
 */
#include "engine/http/web_request.h"

#include <cctype>

namespace zorvik::engine {

bool IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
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

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  for (auto& header : _headers)
    if (header.first == name) {
      // Names match by exact case; a repeated name keeps one entry with the latest value.
      header.second = std::move(value);
      return;
    }
  _headers.emplace_back(std::move(name), std::move(value));
}

bool WebRequest::BeginSend() {
  if (_sent) return false;
  _sent = true;
  if (IsWebAddress(_url)) return true;
  _done = _networkError = true;
  _error = "not an http or https address: " + _url;
  return false;
}

void WebRequest::TakeAnswer() {
  // The status is tested first, so a texture request's 404 page is reported as "HTTP/1.1 404" and
  // not decoded as a picture.
  if (_responseCode >= 400) {
    _error = "HTTP/1.1 " + std::to_string(_responseCode);
  } else if (_kind == Kind::Texture) {
    _texture = DecodeTexture(_body);
    if (!_texture) {
      _networkError = true;
      _error = "the answer is not a PNG, JPEG or GIF picture";
    }
  }
}

}  // namespace zorvik::engine
