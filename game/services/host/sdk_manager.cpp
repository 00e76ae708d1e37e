/*
 * Passes the game's requests to the host application by method name and turns the host's later
 * answers back into game callbacks. A request that needs an answer parks its callback in a member;
 * the answer enters through OnHostMessage, whose handler takes the callback out and runs it. A
 * rewarded video has the longest path: PlayVideoAd checks the cool-down and records the request,
 * then PlayVideoCallBack counts the video, reports it to the game server and runs the reward
 * callback. Audit mode skips the report, so the mode has to be settled, by CheckAuditTime or
 * SetInAudit, before the first video.
 */
#include "game/services/host/sdk_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/clock.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/rules/common/notices.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/config.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/mask.h"
#include "game/services/ui/ui_manager.h"

namespace zorvik {

namespace {

using engine::Host;

// The mask is optional: without a Mask instance the video flow runs on uncovered.
void ShowMask() {
  if (auto* mask = Mask::Instance()) mask->ShowMask();
}

void HideMask() {
  if (auto* mask = Mask::Instance()) mask->HideMask();
}

}  // namespace

void SDKManager::ClickLogin() {
  Host::Call("clickLogin");
}
bool SDKManager::BeCheckAudit() {
  return Host::CallBool("checkAudit");
}
std::string SDKManager::GetAuditTime() {
  return Host::CallString("auditTime");
}
bool SDKManager::BeCheckUpdate() {
  return Host::CallBool("checkUpdate");
}
std::string SDKManager::GetVersionURL() {
  return Host::CallString("getVersionURL");
}
// Sends both close calls whether or not an ad is showing, because this class keeps no record of
// open ads.
void SDKManager::OnViewChange() {
  CloseFeedAd();
  CloseBannerAd();
}

int SDKManager::GetVersion() {
  return static_cast<int>(Host::CallInt("getVersion"));
}
std::string SDKManager::GetGameId() {
  return Host::CallString("getGameId");
}

void SDKManager::SDKRegister(const std::string& playerId) {
  Host::Call("SDKRegister", {playerId});
}

void SDKManager::SDKLogin(const std::string& playerId) {
  Host::Call("SDKLogin", {playerId});
}

void SDKManager::GameEntrance() {
  Host::Call("gameEntrance");
}
void SDKManager::LevelUp(int level) {
  Host::Call("levelUp", {int64_t{level}});
}

void SDKManager::GetRedPocket(float amount) {
  Host::Call("getRedPocket", {static_cast<double>(amount)});
}

void SDKManager::Guide(int guideStep) {
  Host::Call("guide", {int64_t{guideStep}});
}

void SDKManager::UIEvent(const std::string& window, const std::string& btn) {
  Host::Call("uiEvent", {window, btn});
}

void SDKManager::PlayInteractionAd() {
  Host::Call("showInteractionAd");
}
void SDKManager::PlayBannerAd() {
  Host::Call("showBannerAd");
}
void SDKManager::CloseBannerAd() {
  Host::Call("closeBannerAd");
}
void SDKManager::CloseFeedAd() {
  Host::Call("closeFeedAd");
}
void SDKManager::ShowRecommendationList() {
  Host::Call("showRecommendationList");
}
bool SDKManager::isWAppInstalled() {
  return Host::CallBool("isWAppInstalled");
}

// The same build setting as NetWork::KEY, so the host has to encrypt its "getAs" value with the
// connect key for GetAs to read it.
std::string SDKManager::GetCryptionKey() {
  return ZORVIK_SERVER_KEY;
}

std::string SDKManager::GetAs() {
  return zorvik::Cryption(GetCryptionKey()).ConductDecrypt(Host::CallString("getAs"));
}

// A stored flag wins and the host is not asked: 1 turns audit mode on, any other number turns it
// off. Without a flag, a host date later than now turns it on, so tomorrow's date does and
// yesterday's does not. An unreadable date leaves the mode as it was, and nothing is stored here.
void SDKManager::CheckAuditTime() {
  if (engine::Prefs::HasKey(DataManager::InAuditKey)) {
    _inAudit = engine::Prefs::GetInt(DataManager::InAuditKey) == 1;
    return;
  }
  std::string auditTime = GetAuditTime();
  auto date = engine::DateTime::ParseExact(auditTime, "yyyy-MM-dd");
  if (!date) {
    engine::Log::Error("the host's review date \"" + auditTime + "\" is not a yyyy-MM-dd date");
    return;
  }
  if (*date > engine::Clock::Now()) _inAudit = true;
}

void SDKManager::PlayVideoAd(AdType adType, RewardVideoCallback callback) {
  auto* data = DataManager::Instance();
  float coolDown = data ? data->ADCDTimes() : 0;
  if (coolDown > 0) {
    // Rounded up so the notice does not promise too short a wait: 2.3 seconds left shows 3, and
    // 0.2 shows 1. The callback is not run when the cool-down refuses the video.
    int seconds = std::max(1, static_cast<int>(std::ceil(coolDown)));
    ShowNotice(LocalizationManager::GetStringFormatOf("adcdtiming", {seconds}));
    return;
  }
  ShowMask();
  // The request is recorded before the host is called, so an answer that arrives while Host::Call
  // is still running finds the type, the callback and the flag in place.
  _adType = adType;
  _rewardVideoCallback = std::move(callback);
  _videoRequested = true;
  Host::Call("playVideoAd", {int64_t{static_cast<int>(adType)}});
}

// Empty data means the video failed; any other text means it was watched, even if it cannot be
// parsed.
void SDKManager::PlayVideoCallBack(const std::string& data) {
  if (data.empty()) {
    engine::Log::Info("reward video fail");
    HideMask();
    ShowNotice(LocalizationManager::GetStringOf("rewardadfail"));
    _rewardVideoCallback = nullptr;
    // Closes the request, so a success that arrives after the failure is turned away by the check
    // below and pays nothing.
    _videoRequested = false;
    return;
  }
  engine::Log::Info("reward video success");
  HideMask();
  // Only a video the game asked for counts: a repeated answer, or one with no request, would
  // pay the player again for a video the game server counts once.
  if (!std::exchange(_videoRequested, false)) {
    engine::Log::Error("reward video: no video was asked for, the answer is ignored: " + data);
    _rewardVideoCallback = nullptr;
    return;
  }
  auto info = engine::FromJson<AAdInfo>(data);
  if (!info) {
    // The video was watched: it still counts and pays, the server just learns no details.
    engine::Log::Error("reward video: the host's description of the video is unreadable: " + data);
    info = AAdInfo{};
  }
  // The two draw-video types are reported as DailyBenifit and leave the player's own ad count
  // alone; the other types add one to that count and are reported as Normal.
  if (_adType == AdType::ADWithDrawVideoTL || _adType == AdType::ADWithDrawVideoHB) {
    ExeWatchVideo(*info, SyncAdType::DailyBenifit);
  } else {
    CountRewardVideo();
    ExeWatchVideo(*info, SyncAdType::Normal);
  }
  if (auto* manager = DataManager::Instance()) manager->ResetADCDTime();
  // The callback is taken out of the member before it runs, so one that asks for another video can
  // store a new callback without having it wiped afterwards.
  if (auto callback = std::exchange(_rewardVideoCallback, nullptr)) callback();
}

// Saves right after counting. A missing record is only logged, and the caller still reports the
// video and runs the reward callback.
void SDKManager::CountRewardVideo() {
  auto* manager = DataManager::Instance();
  if (!manager || !manager->PlayerData()) {
    engine::Log::Error("reward video: no player record to count the video on");
    return;
  }
  manager->PlayerData()->AddAdCount();
  manager->SavePlayerData();
}

void SDKManager::ExeWatchVideo(const AAdInfo& info, SyncAdType adType) {
  if (_inAudit) return;
  auto* network = NetWork::Instance();
  if (!network) {
    engine::Log::Error("reward video: no network to report the video to");
    return;
  }
  // Sent without handlers: the reward does not wait for the server's answer or depend on it.
  network->Send("addadcount", engine::ToJson(AddAdCountReq{static_cast<int>(adType), info}),
                nullptr, nullptr);
}

void SDKManager::PlayFullScreenAd(FullScreenCallback callback) {
  _fullScreenCallback = std::move(callback);
  Host::Call("playFullScreen");
}

// Only the exact text "true" gives true; "True" or an empty message gives false. The callback runs
// once, and a second answer finds none.
void SDKManager::PlayFullScreenCallBack(const std::string& msg) {
  engine::Log::Info("full screen callback");
  if (auto callback = std::exchange(_fullScreenCallback, nullptr)) callback(msg == "true");
}

// `after` runs on a timer started here and is not tied to the ad being closed; no host answer is
// involved.
void SDKManager::PlayFeedAd(std::function<void()> before, std::function<void()> after) {
  if (before) before();
  Host::Call("showFeedAd");
  StartRoutine(
      Utils::DelayInvoke(std::move(after), Config::Get<float>("FeedAdDelaySeconds", 2.5f)));
}

void SDKManager::WLogin(std::function<void(const std::string& code)> callback) {
  engine::Log::Info("wlogin");
  _wloginCallback = std::move(callback);
  Host::Call("wLogin");
}

// Hands the text on unread, even when it is empty, so the receiver has to judge it, as
// WeChatUtil::WLoginCallback does.
void SDKManager::WLoginCallBack(const std::string& code) {
  if (auto callback = std::exchange(_wloginCallback, nullptr)) callback(code);
}

void SDKManager::GameQuit() {
  if (auto* ui = UIManager::Instance())
    ui->ShowUI("ui_gamequit");
  else
    engine::Log::Error("GameQuit: no view stack to show ui_gamequit on");
}

// Names have to match exactly, including case. False tells the caller that this class has no
// handler for the message; GameQuit ignores its argument.
bool SDKManager::OnHostMessage(std::string_view method, const std::string& argument) {
  if (method == "PlayVideoCallBack")
    PlayVideoCallBack(argument);
  else if (method == "PlayFullScreenCallBack")
    PlayFullScreenCallBack(argument);
  else if (method == "WLoginCallBack")
    WLoginCallBack(argument);
  else if (method == "GameQuit")
    GameQuit();
  else
    return false;
  return true;
}

// A first launch on the 10th stores and returns the 8th; later launches find the 8th stored and
// return it, whatever the clock says then.
std::string SDKManager::StoredBonusOpenTime() {
  std::string stored = engine::Prefs::GetString(BonusOpenTimeSetting);
  if (!stored.empty()) return stored;
  std::string opening = engine::Clock::Now().Date().AddDays(-2).ToString("yyyy-MM-dd");
  engine::Prefs::SetString(BonusOpenTimeSetting, opening);
  return opening;
}

}  // namespace zorvik
