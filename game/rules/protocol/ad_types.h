#pragma once

#include <string>

#include "engine/json.h"

namespace zorvik {

// What a rewarded video is watched for; the host receives the number unchanged.
enum class AdType {
  DoubleMoney = 1,
  Roulette = 2,
  Seven = 3,
  WithDraw = 4,
  FreeEnergy = 5,
  WinPhone = 6,
  ADMoney = 7,
  ADWithDrawVideoTL = 8,
  ADWithDrawVideoHB = 9,
  ADReward = 10,
  Boss = 11,
};

// Which server counter a watched video feeds.
enum class SyncAdType { Normal = 1, DailyBenifit = 2 };

// The host's description of a watched video, forwarded to the game server as it came.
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

struct AddAdCountReq {
  int adType = 0;  // a SyncAdType
  AAdInfo aAdInfo;
  ZORVIK_FIELDS(adType, aAdInfo)
};

struct SyncAdCountResp {
  int adCoin = 0;
  int adCount = 0;
  ZORVIK_FIELDS(adCoin, adCount)
};

}  // namespace zorvik
