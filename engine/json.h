/*
 * Converts C++ values to JSON and back, through a Json document or directly to and from text.
 * ToJsonValue and FromJsonValue choose a branch by type at compile time and call themselves for
 * elements, map values and record fields. WriteJson and ToJson skip the document; FromJson tries
 * the direct reader first and falls back to ParseJson and FromJsonValue. Both routes have to
 * follow the same rules, so a change to a branch here needs its match in the direct reader or
 * writer.
 */
#pragma once

#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json_fields.h"
#include "engine/json_numbers.h"
#include "engine/json_reader.h"
#include "engine/json_writer.h"

namespace zorvik::engine {

// none on malformed text; never throws.
std::optional<Json> ParseJson(std::string_view text);
// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const Json& json);

namespace json_detail {

// The unsigned test comes first because is_number_integer is also true for unsigned numbers: 5 is
// parsed as unsigned, -5 as signed. Floats are passed on too, and NumberToInteger decides whether
// the number becomes a T.
template <class T>
bool ReadInteger(const Json& json, T& out) {
  static_assert(IsInteger<T>);
  JsonNumber number;
  if (json.is_number_unsigned())
    number = {JsonNumber::EKind::Unsigned, json.get<uint64_t>(), 0, 0};
  else if (json.is_number_integer())
    number = {JsonNumber::EKind::Signed, 0, json.get<int64_t>(), 0};
  else if (json.is_number_float())
    number = {JsonNumber::EKind::Float, 0, 0, json.get<double>()};
  else
    return false;
  return NumberToInteger(number, out);
}

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value);
template <class T>
bool FromJsonValue(const Json& json, T& out);

template <class T>
Json ToJsonValue(const T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return ToJsonValue(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsInteger<T>) {
    if constexpr (std::is_signed_v<T>)
      return Json(static_cast<int64_t>(value));
    else
      return Json(static_cast<uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    // Plain widening would turn 0.1f into 0.10000000149011612 in the output.
    return Json(ShortestFloatValue(value));
  } else if constexpr (std::is_same_v<T, double>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    array.get_ref<Json::array_t&>().reserve(value.size());
    // Binding to the element type also reads std::vector<bool>'s proxies.
    for (const typename T::value_type& element : value) array.push_back(ToJsonValue(element));
    return array;
  } else if constexpr (IsOptional<T>::value) {
    // FromJsonValue empties an optional on null, so an empty one survives the round trip.
    return value.has_value() ? ToJsonValue(*value) : Json(nullptr);
  } else if constexpr (IsStringMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, element] : value) object.emplace(key, ToJsonValue(element));
    return object;
  } else if constexpr (IsIntMap<T>::value) {
    Json object = Json::object();
    // JSON keys are strings, so the key 7 becomes "7"; the integer map branch of FromJsonValue
    // parses it back.
    for (const auto& [key, element] : value)
      object.emplace(std::to_string(key), ToJsonValue(element));
    return object;
  } else if constexpr (Record<T>) {
    Json object = Json::object();
    value.VisitFields([&object](const char* name, const auto& field) {
      object.emplace(name, ToJsonValue(field));
    });
    return object;
  } else {
    // The condition depends on T, so it fails only when an unsupported type is really used.
    static_assert(AlwaysFalse<T>, "type has no JSON form: add ZORVIK_FIELDS to the record");
  }
}

// Fills out from json; false on a type mismatch (out may then be partly filled). Missing record
// members keep the field's value, unknown members are ignored, and null keeps the current value
// except for an optional, which it empties.
template <class T>
bool FromJsonValue(const Json& json, T& out) {
  using namespace json_detail;
  // Json comes before the null rule because null is a value of its own here and must be stored.
  if constexpr (std::is_same_v<T, Json>) {
    out = json;
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
    // Starting from the current value lets a partial record update it: with a = 1 and b = 2 held,
    // {"b": 3} gives a = 1 and b = 3. On a mismatch the optional stays as it was.
    typename T::value_type value = out.has_value() ? *out : typename T::value_type{};
    if (!FromJsonValue(json, value)) return false;
    out = std::move(value);
    return true;
  } else {
    if (json.is_null()) return true;
    if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) return false;
      out = json.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> number{};
      if (!ReadInteger(json, number)) return false;
      // The cast does not ask whether an enumerator with this number exists.
      out = static_cast<T>(number);
      return true;
    } else if constexpr (IsInteger<T>) {
      return ReadInteger(json, out);
    } else if constexpr (std::is_same_v<T, float>) {
      if (!json.is_number()) return false;
      out = NarrowToFloat(json.get<double>());
      return true;
    } else if constexpr (std::is_same_v<T, double>) {
      if (!json.is_number()) return false;
      out = json.get<double>();
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!json.is_string()) return false;
      out = json.get_ref<const std::string&>();
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) return false;
      // The elements are gathered aside, so a mismatch leaves out untouched and a success replaces
      // the old content instead of adding to it. A null element keeps its fresh default: [1, null,
      // 3] read into integers gives 1, 0, 3.
      T values;
      values.reserve(json.size());
      for (const Json& element : json) {
        typename T::value_type value{};
        if (!FromJsonValue(element, value)) return false;
        values.push_back(std::move(value));
      }
      out = std::move(values);
      return true;
    } else if constexpr (IsStringMap<T>::value) {
      if (!json.is_object()) return false;
      // The new map replaces the old one, so entries absent from the JSON disappear.
      T values;
      for (const auto& [key, element] : json.items()) {
        typename T::mapped_type value{};
        if (!FromJsonValue(element, value)) return false;
        values.insert_or_assign(key, std::move(value));
      }
      out = std::move(values);
      return true;
    } else if constexpr (IsIntMap<T>::value) {
      if (!json.is_object()) return false;
      T values;
      for (const auto& [key, element] : json.items()) {
        int number = 0;
        const std::string& text = key;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole key must be a decimal int: "12" passes, while "12a", "+5", an empty key or one
        // out of range fails the map. "7" and "007" are the same number, and the one visited later
        // wins.
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
        typename T::mapped_type value{};
        if (!FromJsonValue(element, value)) return false;
        values.insert_or_assign(number, std::move(value));
      }
      out = std::move(values);
      return true;
    } else if constexpr (Record<T>) {
      if (!json.is_object()) return false;
      bool matched = true;
      // The visitor cannot stop early, so matched turns the remaining visits into no-ops. Fields
      // read before the mismatch keep their new values.
      out.VisitFields([&json, &matched](const char* name, auto& field) {
        if (!matched) return;
        auto member = json.find(name);
        if (member != json.end() && !FromJsonValue(*member, field)) matched = false;
      });
      return matched;
    } else {
      static_assert(AlwaysFalse<T>, "type has no JSON form: add ZORVIK_FIELDS to the record");
    }
  }
}

// The same text as DumpJson(ToJsonValue(value)), written without the document into `text`,
// whose memory is reused; empty when it cannot be written.
template <class T>
void WriteJson(const T& value, std::string& text) {
  try {
    // Over the old text: its length is room already made.
    json_detail::JsonSink sink(text, 0);
    json_detail::WriteJsonValue(sink, value);
  } catch (const std::exception&) {
    // Drops half-written output. Valid JSON text is never empty, so callers can take an empty
    // string as failure.
    text.clear();
  }
}

template <class T>
std::string ToJson(const T& value) {
  std::string text;
  WriteJson(value, text);
  return text;
}

// none on malformed text or a type mismatch; never throws.
template <class T>
std::optional<T> FromJson(std::string_view text) {
  // A false or an exception from ReadJson is not yet a verdict; it only leads to the slower route
  // below. That route starts from a new T, so nothing half-read carries over.
  try {
    T value{};
    if (ReadJson(text, value)) return value;
  } catch (const std::exception&) {
  }
  // What the direct reader leaves open is decided on the document, whose rules it follows.
  std::optional<Json> json = ParseJson(text);
  if (!json) return std::nullopt;
  try {
    T value{};
    if (!FromJsonValue(*json, value)) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace zorvik::engine
