#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/http/texture.h"
#include "engine/http/web_request.h"
#include "engine/sprites/sprite.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// Downloads remote pictures (player head icons) one at a time, strictly in request order, and
// keeps each as a sprite by address, so a second request for an address is served from memory.
class HeadIcon : public SingletonBehaviour<HeadIcon> {
 public:
  using Handler = std::function<void(const std::string& url, engine::SpritePtr sprite)>;
  // The picture size asked for, appended to every address.
  static constexpr const char* Size = "96";

  struct Icon {
    engine::SpritePtr Sprite;  // covers the whole texture, pivot at the lower-left corner
    std::shared_ptr<const engine::Texture> Texture;
  };

  class Request {
   public:
    Request(std::string url, Handler handler)
        : _url(std::move(url)), _handler(std::move(handler)) {}
    const std::string& Url() const { return _url; }
    bool Remove() const { return _remove; }
    const std::string& Error() const { return _error; }

   private:
    friend class HeadIcon;
    std::string _url;
    Handler _handler;
    std::unique_ptr<engine::WebRequest> _request;
    Icon _sprite;
    bool _remove = false;
    std::string _error;
  };

  void GetIcon(const std::string& url, Handler handler);
  // The picture behind a cached sprite, for the renderer; null when it is not cached.
  const Icon* Cached(const std::string& address) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Advance(Request& request);
  void StartNext();

  std::deque<std::shared_ptr<Request>> _requests;
  std::shared_ptr<Request> _current;
  std::map<std::string, Icon> _cache;
};

}  // namespace zorvik
