#pragma once

#include <string>

#include "engine/json.h"
#include "game/rules/protocol/ad_types.h"
#include "game/rules/protocol/net_error.h"

// The records the game and the game server exchange, member for member. The server includes
// this header too, so both sides always speak the same protocol.
namespace zorvik {

// The envelope of every answer: on "success" `msg` is the result's JSON, else a NetError's.
struct Response {
  std::string status;
  std::string msg;
  ZORVIK_FIELDS(status, msg)
};

struct ConnectReq {
  std::string playerId;
  std::string gameId;
  ZORVIK_FIELDS(playerId, gameId)
};

struct ConnectResp {
  std::string token;
  std::string signKey;
  int adCoin = 0;
  int adCount = 0;
  bool guest = false;
  ZORVIK_FIELDS(token, signKey, adCoin, adCount, guest)
};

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

// The version file the start page fetches from the address the host gives.
struct VersionJson {
  int32_t Version = 0;
  int32_t UpdateType = 0;
  std::string UpdateURL;
  int32_t Audit = 0;
  ZORVIK_FIELDS(Version, UpdateType, UpdateURL, Audit)
};

}  // namespace zorvik
