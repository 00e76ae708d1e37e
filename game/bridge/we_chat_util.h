#pragma once

#include <functional>
#include <string>

#include "engine/json.h"
#include "game/shell/singleton_behaviour.h"

namespace zorvik {

// Binds the player record to a WeChat account (the host logs in, the game server records the
// binding) and asks the game server to pay withdrawals.
class WeChatUtil : public SingletonBehaviour<WeChatUtil> {
 public:
  struct BindWeChatReq {
    std::string userId;
    std::string openId;
    ZORVIK_FIELDS(userId, openId)
  };
  struct BindWeChatResp {
    bool success = false;
    ZORVIK_FIELDS(success)
  };
  struct WithdrawReq {
    std::string withdrawId;
    ZORVIK_FIELDS(withdrawId)
  };
  struct WithdrawResp {
    bool success = false;
    int adCoin = 0;
    int adCount = 0;
    ZORVIK_FIELDS(success, adCoin, adCount)
  };

  // True when the record is bound; otherwise starts the binding and answers false.
  bool CheckWeChat();
  // Binds, asking the host for a WeChat login only when the record holds no identity yet.
  void BindWeChat();
  void RealBindWeChat();
  // The host's login answer: "openId:userId".
  void WLoginCallback(const std::string& callbackJson);
  // `withDrawType` stays on the device. Either action may be null.
  void WithDraw(int id, int withDrawType, std::function<void()> successAction,
                std::function<void()> failAction);
};

}  // namespace zorvik
