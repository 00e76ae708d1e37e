#include "game/services/host/head_icon.h"

#include "engine/core/guarded_call.h"
#include "engine/http/http_pump.h"
#include "engine/log.h"

namespace zorvik {

void HeadIcon::Awake() {
  SingletonBehaviour::Awake();
  engine::HttpPump::EnsureOn(Owner());
}

void HeadIcon::GetIcon(const std::string& url, Handler handler) {
  _requests.push_back(std::make_shared<Request>(url + Size, std::move(handler)));
}

const HeadIcon::Icon* HeadIcon::Cached(const std::string& address) const {
  auto found = _cache.find(address);
  return found == _cache.end() ? nullptr : &found->second;
}

void HeadIcon::LateUpdate() {
  if (_current) {
    Advance(*_current);
    if (!_current->Remove()) return;
  }
  _current = nullptr;
  StartNext();
}

void HeadIcon::StartNext() {
  if (_requests.empty()) return;
  _current = _requests.front();
  _requests.pop_front();
  Request& request = *_current;
  if (const Icon* cached = Cached(request._url)) {
    if (request._handler)
      engine::GuardedCall("head icon handler",
                          [&] { request._handler(request._url, cached->Sprite); });
    request._handler = nullptr;
    request._remove = true;
    return;
  }
  request._request = engine::WebRequest::GetTexture(request._url);
  request._request->Send();
}

void HeadIcon::Advance(Request& request) {
  if (request._remove || !request._request || !request._request->IsDone()) return;
  const engine::WebRequest& download = *request._request;
  if (!download.IsHttpError() && !download.IsNetworkError() && download.Texture()) {
    auto texture = std::make_shared<const engine::Texture>(*download.Texture());
    auto sprite = std::make_shared<const engine::Sprite>(engine::Sprite{
        request._url, "",
        engine::Vec2{static_cast<float>(texture->Width), static_cast<float>(texture->Height)}});
    request._sprite = Icon{sprite, texture};
    _cache[request._url] = request._sprite;
    if (request._handler)
      engine::GuardedCall("head icon handler", [&] { request._handler(request._url, sprite); });
  } else {
    request._error = download.Error();
    engine::Log::Error("error:" + request._error);
  }
  request._remove = true;
  request._request.reset();
  request._handler = nullptr;
}

}  // namespace zorvik
