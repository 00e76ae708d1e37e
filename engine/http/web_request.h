#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/http/texture.h"

namespace zorvik::engine {

// True for an address that starts with http:// or https:// (in any letter case) and goes on.
bool IsWebAddress(std::string_view url);

// One HTTP transfer (GET or POST with a raw body and headers). It runs inside the engine's
// HttpClient, which moves every transfer forward once per frame on the main thread; the caller
// polls IsDone() from its own per-frame step or routine. Destroying a request aborts it.
class WebRequest {
 public:
  enum class Method { Get, Post };
  enum class Kind { Text, Texture };

  static std::unique_ptr<WebRequest> Get(std::string url);
  static std::unique_ptr<WebRequest> Post(std::string url, std::string body);
  // A GET whose answer must be a picture (PNG, JPEG or GIF); other bytes are a network error.
  static std::unique_ptr<WebRequest> GetTexture(std::string url);

  WebRequest(Method method, Kind kind, std::string url, std::string body);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  void SetRequestHeader(std::string name, std::string value);
  // Whole seconds for the entire transfer, connecting included; 0 waits without limit.
  int Timeout = 0;
  // A longer answer fails as a network error rather than filling memory.
  size_t MaxResponseBytes = 32u << 20;

  // Starts the transfer; calling it again does nothing.
  void Send();
  bool Sent() const { return _sent; }
  bool IsDone() const { return _done; }
  // The server answered with a status of 400 or more.
  bool IsHttpError() const { return _done && !_networkError && _responseCode >= 400; }
  // No usable answer: unreachable, refused, timed out, cut off, too long, or not a picture.
  bool IsNetworkError() const { return _done && _networkError; }
  long ResponseCode() const { return _responseCode; }
  // "" unless one of the two error flags is set.
  const std::string& Error() const { return _error; }
  const std::string& Text() const { return _body; }
  const std::string& Data() const { return _body; }
  // Texture requests that succeeded; null otherwise.
  const engine::Texture* Texture() const { return _texture ? &*_texture : nullptr; }
  // Stops a transfer in flight; it reads as done with a network error.
  void Abort();

  const std::string& Url() const { return _url; }
  Method RequestMethod() const { return _method; }

 private:
  // Marks the request sent; false (done, with a network error) for an address that is not
  // http or https, which no transfer may guess a scheme for.
  bool BeginSend();
  // An answer came: an HTTP error from its status, or the picture of a texture request.
  void TakeAnswer();
  void Finish(int curlCode);
  static size_t OnData(char* data, size_t size, size_t count, void* self);

  Method _method;
  Kind _kind;
  std::string _url;
  std::string _requestBody;
  std::vector<std::pair<std::string, std::string>> _headers;
  void* _easy = nullptr;
  void* _headerList = nullptr;
  std::string _curlError;
  bool _sent = false;
  bool _done = false;
  bool _networkError = false;
  bool _tooLarge = false;
  long _responseCode = 0;
  std::string _error;
  std::string _body;
  std::optional<engine::Texture> _texture;

  friend class HttpClient;
};

}  // namespace zorvik::engine
