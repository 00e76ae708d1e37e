#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

// The records the game and the server exchange, member for member as the game writes them.
// They live in their own namespace: test programs link the game and the server together, and
// the game has records of the same names.
namespace zorvik::server {

// The envelope of every game-server answer: `msg` is the result's JSON on "success", else a
// NetError's JSON.
struct Response {
  std::string status;
  std::string msg;
  ZORVIK_FIELDS(status, msg)
};

struct NetError {
  int errorCode = 0;
  std::string errorMsg;
  int action = 0;
  ZORVIK_FIELDS(errorCode, errorMsg, action)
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

// What the host reports about a watched video; the server keeps it with the report.
struct AAdInfo {
  int a_networkFirmId = 0;
  std::string a_adSourceId;
  int a_adSourceIndex = 0;
  std::string a_ecpm;
  int a_headerBiddingAdSource = 0;
  std::string a_showId;
  int a_publisherRevenue = 0;
  std::string a_currency;
  int a_country = 0;
  std::string a_placementId;
  int a_adFormat = 0;
  std::string a_ecpmPrecision;
  int a_adNetworkType = 0;
  std::string a_networkPlacementId;
  int a_ecpmLevel = 0;
  std::string a_segmentId;
  int a_scenarioId = 0;
  std::string a_scenarioRewardName;
  int a_scenarioRewardNumber = 0;
  std::string a_subChannel;
  int a_channel = 0;
  std::string a_customRule;
  ZORVIK_FIELDS(a_networkFirmId, a_adSourceId, a_adSourceIndex, a_ecpm, a_headerBiddingAdSource,
                a_showId, a_publisherRevenue, a_currency, a_country, a_placementId, a_adFormat,
                a_ecpmPrecision, a_adNetworkType, a_networkPlacementId, a_ecpmLevel, a_segmentId,
                a_scenarioId, a_scenarioRewardName, a_scenarioRewardNumber, a_subChannel, a_channel,
                a_customRule)
};

// Which counter a watched video feeds.
enum class SyncAdType { Normal = 1, DailyBenifit = 2 };

struct AddAdCountReq {
  int adType = 0;
  AAdInfo aAdInfo;
  ZORVIK_FIELDS(adType, aAdInfo)
};

struct SyncAdCountResp {
  int adCoin = 0;
  int adCount = 0;
  ZORVIK_FIELDS(adCoin, adCount)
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

// The version file the start page fetches.
struct VersionJson {
  int Version = 0;
  int UpdateType = 0;
  std::string UpdateURL;
  int Audit = 0;
  ZORVIK_FIELDS(Version, UpdateType, UpdateURL, Audit)
};

// What an update type 1 asks the client to do: download new tables.
inline constexpr int kUpdateTypeConfig = 1;

struct TableItem {
  std::string TableName;
  std::string TableValue;
  ZORVIK_FIELDS(TableName, TableValue)
};

struct TableJson {
  std::vector<TableItem> TableList;
  ZORVIK_FIELDS(TableList)
};

}  // namespace zorvik::server
