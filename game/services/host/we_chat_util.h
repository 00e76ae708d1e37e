#pragma once

#include <functional>
#include <string>
#include "game/rules/protocol/protocol.h"

#include "engine/json.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// Binds the player record to a WeChat account (the host logs in, the game server records the
// binding) and asks the game server to pay withdrawals.
class WeChatUtil : public SingletonBehaviour<WeChatUtil> {
 public:
  using BindWeChatReq = zorvik::BindWeChatReq;
  using BindWeChatResp = zorvik::BindWeChatResp;
  using WithdrawReq = zorvik::WithdrawReq;
  using WithdrawResp = zorvik::WithdrawResp;

  // True when the record is bound; otherwise starts the binding and answers false.
  bool CheckWeChat();
  // Binds, asking the host for a WeChat login only when the record holds no identity yet.
  void BindWeChat();
  void RealBindWeChat();
  // The host's login answer: "openId:userId".
  void WLoginCallback(const std::string& callbackJson);
  // `withDrawType` stays on the device. Either action may be null. False when nothing was sent
  // (audit mode, no network), so no answer will come.
  bool WithDraw(int id, int withDrawType, std::function<void()> successAction,
                std::function<void()> failAction);
};

}  // namespace zorvik
