#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/sprites/sprite_atlas.h"

namespace zorvik::app {

// What the desktop shows in place of the phone's advertising and login screens: overlays on a
// canvas above the game, built from the engine's own controls, so the window draws them and
// the pointer presses their buttons like any other. Each overlay is a child object named after
// it ("VideoAd", "FullScreenAd", "InterstitialAd", "BannerAd", "FeedAd", "Recommendations",
// "WeChatLogin"); they count down in real time, whatever the game's time scale.
class HostOverlays : public engine::Component {
 public:
  static constexpr int SortingOrder = 1000;
  static constexpr const char* ObjectName = "DesktopHost";

  // The overlays' object, kept across scene changes.
  static HostOverlays* Create();

  // A rewarded video: completes after `seconds` (done(true)); closing it before fails
  // (done(false)). A new one ends a running one as failed.
  void ShowRewardedVideo(int adType, double seconds, std::function<void(bool completed)> done);
  // A full-screen advert that may be skipped after a moment: done(skipped).
  void ShowFullScreen(double seconds, std::function<void(bool skipped)> done);
  void ShowInterstitial();
  void SetBanner(bool shown);
  void SetFeed(bool shown);
  void ShowRecommendations();
  // The WeChat login: done(true) when the player allows it.
  void AskWeChatLogin(std::function<void(bool allowed)> done);

  bool IsShowing(std::string_view overlay) const;

 protected:
  void Update() override;

 private:
  struct Timed {
    engine::Ref<engine::GameObject> root;
    double elapsed = 0;
    std::function<void(Timed&, double dt)> tick;
  };

  engine::GameObject* Overlay(const std::string& name, bool modal, float dim);
  void Close(const std::string& name);
  engine::SpritePtr RoleSprite(const std::string& name);

  std::vector<std::shared_ptr<Timed>> _timed;
  std::function<void(bool)> _videoDone;
  std::shared_ptr<const engine::SpriteAtlas> _roles;
  std::shared_ptr<const engine::SpriteAtlas> _interface;
};

}  // namespace zorvik::app
