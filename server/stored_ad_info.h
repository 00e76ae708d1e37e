#pragma once

#include <cstddef>
#include <string>

#include "server/wire_records.h"

namespace zorvik::server {

// The bytes a text field of a stored video report keeps at most.
inline constexpr size_t kMaxStoredAdInfoField = 128;
// The stored JSON's length at most, control characters escaped six bytes each included.
inline constexpr size_t kMaxStoredAdInfoBytes = 4096;

// The part of a host's AAdInfo the server keeps with each counted video: what names the
// impression and what it paid, each text cut to kMaxStoredAdInfoField bytes, so that whatever
// a client sends, a stored report's info stays within kMaxStoredAdInfoBytes.
struct StoredAdInfo {
  int a_networkFirmId = 0;
  std::string a_adSourceId;
  std::string a_showId;
  std::string a_placementId;
  std::string a_ecpm;
  std::string a_currency;
  int a_publisherRevenue = 0;
  ZORVIK_FIELDS(a_networkFirmId, a_adSourceId, a_showId, a_placementId, a_ecpm, a_currency,
                a_publisherRevenue)
};

// The JSON of the StoredAdInfo of `info`.
std::string StoredAdInfoJson(const AAdInfo& info);

}  // namespace zorvik::server
