/*
 * Runs the WeChat binding as a chain of asynchronous steps and sends withdrawals to the game
 * server. A binding goes from the host login through the parsed identity, saved on the player
 * record, to a "bindwechat" request whose answer sets the bound flag. A record that already holds
 * an identity enters the chain at that request. Failures show as toasts; a successful withdrawal
 * gets a confirmation instead.
 */
#include "game/services/host/we_chat_util.h"

#include "engine/log.h"
#include "game/rules/common/notices.h"
#include "game/rules/records/data_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {

// Looked up anew at each step, because answers arrive later than the calls that asked for them;
// null without a data manager or a loaded record.
PlayerData* Player() {
  auto* data = DataManager::Instance();
  return data ? data->PlayerData() : nullptr;
}

void Toast(const char* key) {
  ShowNotice(LocalizationManager::GetStringOf(key));
}

// Whether the request went out.
bool SendOrLog(const std::string& id, const std::string& json, Request::CallbackHandler onAnswer,
               Request::ErrorHandler onError) {
  if (auto* network = NetWork::Instance())
    return network->Send(id, json, std::move(onAnswer), std::move(onError)) != nullptr;
  engine::Log::Error(id + ": there is no network to send it on");
  return false;
}

}  // namespace

bool WeChatUtil::CheckWeChat() {
  if (auto* player = Player(); player && player->BindWeChat) return true;
  BindWeChat();
  return false;
}

void WeChatUtil::BindWeChat() {
  auto* player = Player();
  if (!player) {
    engine::Log::Error("BindWeChat: the player record is not loaded");
    return;
  }
  // An identity kept from an earlier login, for instance one whose binding request failed, is used
  // again without asking the host. Both halves are needed.
  if (!player->OpenId.empty() && !player->UserId.empty()) {
    RealBindWeChat();
    return;
  }
  if (auto* sdk = SDKManager::Instance())
    sdk->WLogin([this](const std::string& code) { WLoginCallback(code); });
}

void WeChatUtil::WLoginCallback(const std::string& callbackJson) {
  size_t colon = callbackJson.find(':');
  // Exactly one colon with text on both sides: "ab:cd" passes, while ":cd", "ab:" and "a:b:c" are
  // refused.
  bool twoParts = colon != std::string::npos && colon > 0 && colon + 1 < callbackJson.size() &&
                  callbackJson.find(':', colon + 1) == std::string::npos;
  auto* player = Player();
  if (!twoParts || !player) {
    if (!callbackJson.empty())
      engine::Log::Error("WeChat login: the answer is not \"openId:userId\"");
    Toast("BindedWeChat_Fail");
    return;
  }
  player->OpenId = callbackJson.substr(0, colon);
  player->UserId = callbackJson.substr(colon + 1);
  // Saved before the server is asked, so the identity outlives a failed binding.
  DataManager::Instance()->SavePlayerData();
  RealBindWeChat();
}

void WeChatUtil::RealBindWeChat() {
  auto* player = Player();
  if (!player) return;
  SendOrLog(
      "bindwechat", engine::ToJson(BindWeChatReq{player->UserId, player->OpenId}),
      [](const std::string& json) {
        auto response = engine::FromJson<BindWeChatResp>(json);
        auto* bound = Player();
        if (!response || !response->success || !bound) {
          if (!response) engine::Log::Error("bindwechat: unreadable answer " + json);
          Toast("BindedWeChat_Fail");
          return;
        }
        Toast("BindedWeChat_Success");
        bound->BindWeChat = true;
        DataManager::Instance()->SavePlayerData();
      },
      [] { Toast("BindedWeChat_Fail"); });
}

bool WeChatUtil::WithDraw(int id, int /*withDrawType*/, std::function<void()> successAction,
                          std::function<void()> failAction) {
  // Shared by a failed request, an unreadable answer and a refusal, so each shows the same toast
  // before the caller's action runs.
  auto fail = [failAction] {
    Toast("withdraw_fail");
    if (failAction) failAction();
  };
  return SendOrLog(
      "withdraw", engine::ToJson(WithdrawReq{std::to_string(id)}),
      [successAction, fail](const std::string& json) {
        auto response = engine::FromJson<WithdrawResp>(json);
        if (!response) {
          engine::Log::Error("withdraw: unreadable answer " + json);
          fail();
          return;
        }
        // Taken over before success is looked at, so a refused withdrawal still brings the counts
        // up to date.
        if (auto* data = DataManager::Instance())
          data->SyncAdCount(response->adCoin, response->adCount);
        if (!response->success) {
          fail();
          return;
        }
        if (successAction) successAction();
        ShowConfirmation(LocalizationManager::GetStringOf("withdraw_success"));
      },
      fail);
}

}  // namespace zorvik
