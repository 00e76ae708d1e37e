/*
 * Parses text into Json documents and writes them back as text.
 */
#include "engine/json.h"

#include "engine/json_writer.h"

namespace zorvik::engine {

std::optional<Json> ParseJson(std::string_view text) {
  try {
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
  } catch (const std::exception&) {
    // Malformed text is already reported as discarded; this catches what can still throw, such as
    // a failed allocation.
    return std::nullopt;
  }
}

std::string DumpJson(const Json& json) {
  std::string out;
  json_detail::AppendJsonDocument(out, json);
  return out;
}

}  // namespace zorvik::engine
