#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/analytics_log.h"
#include "app/host/host_overlays.h"
#include "engine/host/host_cover.h"
#include "engine/host_bridge.h"

namespace zorvik::app {

// The host application's part on a desktop. Adverts are overlays of their own (a rewarded
// video counts down and pays only when it is watched to the end), the WeChat login is a small
// dialog answering an open id and user id kept for the data folder, analytics events go to a
// JSON-lines file in the data folder, and the version address and game id come from the stored
// settings. Answers go back to the game through the engine's host messages, between frames.
class DesktopHost : public engine::HostBridge {
 public:
  // Stored settings the host reads (all optional).
  static constexpr std::string_view GameIdKey = "Host.GameId";
  static constexpr std::string_view VersionUrlKey = "Host.VersionURL";
  static constexpr std::string_view VersionKey = "Host.Version";
  static constexpr std::string_view CheckUpdateKey = "Host.CheckUpdate";
  static constexpr std::string_view CheckAuditKey = "Host.CheckAudit";
  static constexpr std::string_view AuditTimeKey = "Host.AuditTime";
  // The WeChat identity made for this data folder at its first login.
  static constexpr std::string_view OpenIdKey = "Host.WeChatOpenId";
  static constexpr std::string_view UserIdKey = "Host.WeChatUserId";
  static constexpr const char* DefaultGameId = "zorvik";

  struct Options {
    std::filesystem::path DataDir;  // where the analytics go; empty keeps none
    std::string ServerUrl;          // the game server, for the default version address
    std::string Receiver;           // the scene object the callbacks are addressed to
    double VideoSeconds = 5;
    double FullScreenSeconds = 4;
  };

  explicit DesktopHost(Options options);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  engine::HostValue Call(std::string_view method,
                         const std::vector<engine::HostValue>& args) override;
  // From a video or full-screen advert asked for until its overlay answers the game.
  bool CoversApp() const override { return _cover.Covers(); }

  static std::string GameId();
  std::string VersionUrl() const;
  // The open id and user id of this data folder, made at the first call.
  static std::pair<std::string, std::string> WeChatIdentity();

  // Once per frame.
  void Flush() { _analytics.Flush(); }
  AnalyticsLog& Analytics() { return _analytics; }
  // None until the first overlay is needed (they live in the running engine).
  HostOverlays* Overlays() const { return _overlays.Get(); }

 private:
  HostOverlays& EnsureOverlays();
  void Reply(const std::string& method, const std::string& argument);
  void PlayVideo(int adType);

  Options _options;
  engine::HostCover _cover;
  AnalyticsLog _analytics;
  engine::Ref<HostOverlays> _overlays;
};

}  // namespace zorvik::app
