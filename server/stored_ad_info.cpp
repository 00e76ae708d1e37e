/*
 * Builds the JSON kept for a counted video: the two numbers are copied as they are, and the five
 * texts pass through a byte cap before serialization.
 */
#include "server/stored_ad_info.h"

#include <string_view>

#include "engine/json.h"
#include "engine/utf8.h"

namespace zorvik::server {

namespace {

// `text` cut to kMaxStoredAdInfoField bytes, never inside a character.
std::string Capped(std::string_view text) {
  size_t kept = 0;
  while (kept < text.size()) {
    size_t length = engine::Utf8SequenceLength(text.data() + kept, text.data() + text.size());
    // A byte that starts no valid sequence still counts as one, so the loop always advances.
    if (length == 0) length = 1;
    // With 127 bytes kept, a three-byte character would reach 130, so the text ends at 127.
    if (kept + length > kMaxStoredAdInfoField) break;
    kept += length;
  }
  return std::string(text.substr(0, kept));
}

}  // namespace

std::string StoredAdInfoJson(const AAdInfo& info) {
  StoredAdInfo stored{info.a_networkFirmId,   Capped(info.a_adSourceId),
                      Capped(info.a_showId),  Capped(info.a_placementId),
                      Capped(info.a_ecpm),    Capped(info.a_currency),
                      info.a_publisherRevenue};
  return engine::ToJson(stored);
}

}  // namespace zorvik::server
