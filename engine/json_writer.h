#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json_fields.h"
#include "engine/json_numbers.h"

namespace zorvik::engine {

// Appends the compact JSON text of `value` straight from its fields: byte for byte what
// DumpJson(ToJsonValue(value)) gives, without building the document.
template <class T>
void AppendJson(std::string& out, const T& value);

namespace json_detail {

// Escaped as DumpJson escapes: invalid UTF-8 is replaced, not thrown on.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, int64_t value);
void AppendJsonNumber(std::string& out, uint64_t value);
// In the shortest form the document writer uses; null when not finite.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonDocument(std::string& out, const Json& json);

}  // namespace json_detail

template <class T>
void AppendJson(std::string& out, const T& value) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, Json>) {
    AppendJsonDocument(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value)
      AppendLiteral(out, "true");
    else
      AppendLiteral(out, "false");
  } else if constexpr (std::is_enum_v<T>) {
    AppendJson(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsInteger<T>) {
    if constexpr (std::is_signed_v<T>)
      AppendJsonNumber(out, static_cast<int64_t>(value));
    else
      AppendJsonNumber(out, static_cast<uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    AppendJsonNumber(out, ShortestFloatValue(value));
  } else if constexpr (std::is_same_v<T, double>) {
    AppendJsonNumber(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendJsonString(out, value);
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    // Binding to the element type also reads std::vector<bool>'s proxies.
    for (const typename T::value_type& element : value) {
      if (!first) out += ',';
      first = false;
      AppendJson(out, element);
    }
    out += ']';
  } else if constexpr (IsOptional<T>::value) {
    if (value.has_value())
      AppendJson(out, *value);
    else
      AppendLiteral(out, "null");
  } else if constexpr (IsStringMap<T>::value || IsIntMap<T>::value) {
    out += '{';
    bool first = true;
    for (const auto& [key, element] : value) {
      if (!first) out += ',';
      first = false;
      if constexpr (IsStringMap<T>::value) {
        AppendJsonString(out, key);
      } else {
        out += '"';
        AppendJsonNumber(out, static_cast<int64_t>(key));
        out += '"';
      }
      out += ':';
      AppendJson(out, element);
    }
    out += '}';
  } else if constexpr (Record<T>) {
    out += '{';
    bool first = true;
    value.VisitFields([&out, &first](const auto& name, const auto& field) {
      if (!first) out += ',';
      first = false;
      // Field names are C++ identifiers: nothing in them needs escaping.
      out += '"';
      AppendLiteral(out, name);
      AppendLiteral(out, "\":");
      AppendJson(out, field);
    });
    out += '}';
  } else {
    static_assert(AlwaysFalse<T>, "type has no JSON form: add ZORVIK_FIELDS to the record");
  }
}

}  // namespace zorvik::engine
