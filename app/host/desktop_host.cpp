/*
 * Answers the game's calls by method name and turns them into stored settings, analytics lines or
 * overlays. Call is the single entry: a query returns its value at once, while an advert or login
 * opens an overlay whose callback later reports through Reply. The cover tracker is told of a call
 * on entry and of its answer in Reply, and CoversApp reads the state between the two. The overlays
 * object is created on first need and shared by the methods that show something.
 */
#include "app/host/desktop_host.h"

#include "engine/core/engine.h"
#include "engine/crypto.h"
#include "engine/host/host_messages.h"
#include "engine/log.h"
#include "engine/settings_store.h"

namespace zorvik::app {

namespace {
using engine::HostValue;
using engine::Json;

// A missing argument or one that is not a number counts as 0, so callers need no check of their
// own. A double is cut toward zero: 3.9 gives 3.
int64_t IntArg(const std::vector<HostValue>& args, size_t index) {
  if (index >= args.size()) return 0;
  if (auto* value = std::get_if<int64_t>(&args[index])) return *value;
  if (auto* value = std::get_if<double>(&args[index])) return static_cast<int64_t>(*value);
  return 0;
}

// Accepts either numeric type, so an amount passed as the integer 5 is logged as 5.0 instead of
// falling through to 0.
double NumberArg(const std::vector<HostValue>& args, size_t index) {
  if (index >= args.size()) return 0;
  if (auto* value = std::get_if<double>(&args[index])) return *value;
  if (auto* value = std::get_if<int64_t>(&args[index])) return static_cast<double>(*value);
  return 0;
}

// Only a string is taken; a number is not converted and gives the empty text, like a missing
// argument.
std::string TextArg(const std::vector<HostValue>& args, size_t index) {
  if (index >= args.size()) return "";
  if (auto* value = std::get_if<std::string>(&args[index])) return *value;
  return "";
}

// What the host tells the game about a watched video: the advert's description.
std::string WatchedVideo(int adType) {
  Json info = Json::object();
  info["a_networkFirmId"] = 0;
  info["a_adSourceId"] = "desktop";
  info["a_adSourceIndex"] = 0;
  info["a_ecpm"] = "0";
  info["a_showId"] = engine::crypto::NewGuid();
  info["a_currency"] = "CNY";
  info["a_placementId"] = "desktop_reward_" + std::to_string(adType);
  info["a_adFormat"] = 1;
  info["a_scenarioId"] = adType;
  info["a_channel"] = 0;
  info["a_subChannel"] = "desktop";
  return engine::DumpJson(info);
}
}  // namespace

// The analytics are built from the member, since the parameter has already been moved from. This
// relies on _options being declared before _analytics in the class.
DesktopHost::DesktopHost(Options options)
    : _options(std::move(options)), _analytics(_options.DataDir) {}

// Overlay callbacks capture this host, so the overlays must not outlive it. The check covers a
// host that never needed an overlay.
DesktopHost::~DesktopHost() {
  if (HostOverlays* overlays = _overlays.Get()) engine::Destroy(overlays->Owner());
}

std::string DesktopHost::GameId() {
  return engine::Prefs::GetString(GameIdKey, DefaultGameId);
}

// A stored address wins over the server's own. The file name is simply appended, so ServerUrl has
// to end in a slash, which DesktopApp::StartServer sees to. With neither address the result is
// empty, and checkUpdate then answers false.
std::string DesktopHost::VersionUrl() const {
  std::string stored = engine::Prefs::GetString(VersionUrlKey);
  if (!stored.empty()) return stored;
  return _options.ServerUrl.empty() ? "" : _options.ServerUrl + "version.json";
}

std::pair<std::string, std::string> DesktopHost::WeChatIdentity() {
  std::string openId = engine::Prefs::GetString(OpenIdKey);
  std::string userId = engine::Prefs::GetString(UserIdKey);
  // If either half is missing both are made anew, so the two stored ids come from the same login.
  if (openId.empty() || userId.empty()) {
    openId = "o" + engine::crypto::RandomHex(27);
    uint32_t number = static_cast<uint32_t>(engine::crypto::RandomInt32());
    // The unsigned value keeps the remainder from being negative, so the id has eight digits, from
    // 10000000 to 99999999: a number of 90000005 gives 10000005.
    userId = std::to_string(10000000u + number % 90000000u);
    engine::Prefs::SetString(OpenIdKey, openId);
    engine::Prefs::SetString(UserIdKey, userId);
  }
  return {openId, userId};
}

HostOverlays& DesktopHost::EnsureOverlays() {
  if (!_overlays) _overlays = HostOverlays::Create();
  return *_overlays.Get();
}

// The cover is updated before the message is sent, so the advert no longer counts as covering the
// game once its answer is on the way.
void DesktopHost::Reply(const std::string& method, const std::string& argument) {
  _cover.Answered(method);
  engine::HostMessages::Send(_options.Receiver, method, argument);
}

// The callback reports both outcomes: the advert's description when the video was completed, the
// empty text when it was not.
void DesktopHost::PlayVideo(int adType) {
  EnsureOverlays().ShowRewardedVideo(adType, _options.VideoSeconds, [this, adType](bool completed) {
    _analytics.Write("VideoAd", {{"adType", adType}, {"completed", completed}});
    Reply("PlayVideoCallBack", completed ? WatchedVideo(adType) : "");
  });
}

// The queries come first and return directly; every later branch falls through to the empty value
// at the end, its result, if it has one, arriving by Reply.
HostValue DesktopHost::Call(std::string_view method, const std::vector<HostValue>& args) {
  _cover.Called(method);
  if (method == "checkAudit") return engine::Prefs::GetInt(CheckAuditKey, 0) != 0;
  if (method == "auditTime") return engine::Prefs::GetString(AuditTimeKey);
  if (method == "checkUpdate")
    return engine::Prefs::GetInt(CheckUpdateKey, 1) != 0 && !VersionUrl().empty();
  if (method == "getVersionURL") return VersionUrl();
  if (method == "getVersion") return engine::Prefs::GetInt(VersionKey, 1);
  if (method == "getGameId") return GameId();
  if (method == "isWAppInstalled") return true;
  if (method == "getAs") return std::string();

  if (method == "clickLogin") {
    _analytics.Write("ClickLogin");
  } else if (method == "SDKRegister") {
    _analytics.Write("Register", {{"playerId", TextArg(args, 0)}});
  } else if (method == "SDKLogin") {
    _analytics.Write("Login", {{"playerId", TextArg(args, 0)}});
  } else if (method == "gameEntrance") {
    _analytics.Write("GameEntrance");
  } else if (method == "levelUp") {
    _analytics.Write("LevelUp", {{"level", IntArg(args, 0)}});
  } else if (method == "getRedPocket") {
    _analytics.Write("GetRedPocket", {{"amount", NumberArg(args, 0)}});
  } else if (method == "guide") {
    _analytics.Write("Guide", {{"step", IntArg(args, 0)}});
  } else if (method == "uiEvent") {
    _analytics.Write("UIEvent", {{"window", TextArg(args, 0)}, {"btn", TextArg(args, 1)}});
  } else if (method == "playVideoAd") {
    PlayVideo(static_cast<int>(IntArg(args, 0)));
  } else if (method == "playFullScreen") {
    EnsureOverlays().ShowFullScreen(_options.FullScreenSeconds, [this](bool skipped) {
      _analytics.Write("FullScreenAd", {{"skipped", skipped}});
      Reply("PlayFullScreenCallBack", skipped ? "true" : "false");
    });
  } else if (method == "showInteractionAd") {
    _analytics.Write("InteractionAd");
    EnsureOverlays().ShowInterstitial();
  } else if (method == "showBannerAd") {
    _analytics.Write("BannerAd");
    EnsureOverlays().SetBanner(true);
  } else if (method == "closeBannerAd") {
    // Closing uses the existing overlays directly, because EnsureOverlays would create them just
    // to hide nothing.
    if (_overlays) _overlays->SetBanner(false);
  } else if (method == "showFeedAd") {
    _analytics.Write("FeedAd");
    EnsureOverlays().SetFeed(true);
  } else if (method == "closeFeedAd") {
    if (_overlays) _overlays->SetFeed(false);
  } else if (method == "showRecommendationList") {
    _analytics.Write("RecommendationList");
    EnsureOverlays().ShowRecommendations();
  } else if (method == "wLogin") {
    EnsureOverlays().AskWeChatLogin([this](bool allowed) {
      _analytics.Write("WeChatLogin", {{"allowed", allowed}});
      if (!allowed) {
        Reply("WLoginCallBack", "");
        return;
      }
      // The identity is looked up only after consent, so a refusal stores no ids. The game gets
      // both in one text, joined by a colon.
      auto [openId, userId] = WeChatIdentity();
      Reply("WLoginCallBack", openId + ":" + userId);
    });
  } else {
    engine::Log::Error("desktop host: no method " + std::string(method));
  }
  return {};
}

}  // namespace zorvik::app
