#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/host/host_messages.h"
#include "game/rules/common/host_events.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/protocol/ad_types.h"
#include "game/services/ui/view_stack_events.h"

namespace zorvik {

using RewardVideoCallback = std::function<void()>;
using FullScreenCallback = std::function<void(bool skip)>;

// The game's door to the host application: calls its methods by name, receives its callbacks
// (PlayVideoCallBack, PlayFullScreenCallBack, WLoginCallBack, GameQuit) on the object that
// carries this component, runs the rewarded-video flow and holds the audit mode.
class SDKManager : public SingletonBehaviour<SDKManager, HostEvents, ViewStackEvents>,
                   public engine::HostMessageReceiver,
                   public HostEvents,
                   public ViewStackEvents {
 public:
  // Opening date of the dividend pool, "yyyy-MM-dd": the stored setting as the start scene is
  // built, or, when there is none yet, StoredBonusOpenTime once the robot task starts.
  static constexpr const char* BonusOpenTimeSetting = "BonusOpenTime";
  std::string BonusOpenTime;
  // The stored setting BonusOpenTimeSetting. A device without one opens its pool two days
  // before its first launch, stored then so it never moves: a new player finds the first
  // robots already joined and more joining every noon.
  static std::string StoredBonusOpenTime();

  bool InAudit() const override { return _inAudit; }
  void SetInAudit(bool inAudit) { _inAudit = inAudit; }
  // Audit mode from the stored flag, or else from the host's review date.
  void CheckAuditTime();

  // The host methods that keep no state here are static, so any part of the game may call them.
  static void ClickLogin();
  static bool BeCheckAudit();
  static std::string GetAuditTime();
  static bool BeCheckUpdate();
  static std::string GetVersionURL();
  static int GetVersion();
  static std::string GetGameId();
  static void SDKRegister(const std::string& playerId);
  static void SDKLogin(const std::string& playerId);
  static void GameEntrance();
  static void LevelUp(int level);
  static void GetRedPocket(float amount);
  static void Guide(int guideStep);
  // A button of a view was pressed.
  static void UIEvent(const std::string& window, const std::string& btn);
  void PlayVideoAd(AdType adType, RewardVideoCallback callback);
  void PlayFullScreenAd(FullScreenCallback callback);
  static void PlayInteractionAd();
  static void PlayBannerAd();
  static void CloseBannerAd();
  // Runs `before` now and `after` once "FeedAdDelaySeconds" have passed.
  void PlayFeedAd(std::function<void()> before, std::function<void()> after);
  static void CloseFeedAd();
  static void ShowRecommendationList();
  void WLogin(std::function<void(const std::string& code)> callback);
  static bool isWAppInstalled();
  static std::string GetAs();

  // Host callbacks.
  void PlayVideoCallBack(const std::string& data);
  void PlayFullScreenCallBack(const std::string& msg);
  void WLoginCallBack(const std::string& code);
  void GameQuit();
  bool OnHostMessage(std::string_view method, const std::string& argument) override;

  // Tells the game server about a watched video (nothing in audit mode).
  void ExeWatchVideo(const AAdInfo& info, SyncAdType adType);
  static std::string GetCryptionKey();

  // What the rules and the view stack tell the host, through the static calls above.
  int AppVersion() const override { return GetVersion(); }
  std::string GameId() const override { return GetGameId(); }
  void PlayerCreated(const std::string& playerId) override { SDKRegister(playerId); }
  void MoneyGained(float amount) override { GetRedPocket(amount); }
  void PlayerLevelUp(int level) override { LevelUp(level); }
  void OnViewChange() override;
  void OnViewButton(const std::string& window, const std::string& button) override {
    UIEvent(window, button);
  }

  bool HasPendingRewardVideo() const { return static_cast<bool>(_rewardVideoCallback); }
  // A "playVideoAd" went to the host and has not been answered yet.
  bool VideoRequested() const { return _videoRequested; }

 private:
  void CountRewardVideo();

  RewardVideoCallback _rewardVideoCallback;
  bool _videoRequested = false;
  FullScreenCallback _fullScreenCallback;
  std::function<void(const std::string&)> _wloginCallback;
  AdType _adType = AdType::DoubleMoney;
  bool _inAudit = false;
};

}  // namespace zorvik
