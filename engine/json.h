#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares the JSON members of a plain record, in declaration order, named after the fields:
//   struct Hero { int32_t Level = 0; std::string Name; ZORVIK_FIELDS(Level, Name) };
#define ZORVIK_FIELDS(...)                                               \
  template <class ZorvikVisitor>                                         \
  void VisitFields(ZorvikVisitor&& visit) {                              \
    (void)visit;                                                         \
    ZORVIK_FOR_EACH_FIELD(ZORVIK_VISIT_FIELD __VA_OPT__(, ) __VA_ARGS__) \
  }                                                                      \
  template <class ZorvikVisitor>                                         \
  void VisitFields(ZorvikVisitor&& visit) const {                        \
    (void)visit;                                                         \
    ZORVIK_FOR_EACH_FIELD(ZORVIK_VISIT_FIELD __VA_OPT__(, ) __VA_ARGS__) \
  }

#define ZORVIK_VISIT_FIELD(field) visit(#field, field);

// A for-each over macro arguments; the nested rescans allow a few hundred fields.
#define ZORVIK_PARENS ()
#define ZORVIK_EXPAND(...) \
  ZORVIK_EXPAND4(ZORVIK_EXPAND4(ZORVIK_EXPAND4(ZORVIK_EXPAND4(__VA_ARGS__))))
#define ZORVIK_EXPAND4(...) \
  ZORVIK_EXPAND3(ZORVIK_EXPAND3(ZORVIK_EXPAND3(ZORVIK_EXPAND3(__VA_ARGS__))))
#define ZORVIK_EXPAND3(...) \
  ZORVIK_EXPAND2(ZORVIK_EXPAND2(ZORVIK_EXPAND2(ZORVIK_EXPAND2(__VA_ARGS__))))
#define ZORVIK_EXPAND2(...) \
  ZORVIK_EXPAND1(ZORVIK_EXPAND1(ZORVIK_EXPAND1(ZORVIK_EXPAND1(__VA_ARGS__))))
#define ZORVIK_EXPAND1(...) __VA_ARGS__
#define ZORVIK_FOR_EACH_FIELD(macro, ...) \
  __VA_OPT__(ZORVIK_EXPAND(ZORVIK_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ZORVIK_FOR_EACH_HELPER(macro, first, ...) \
  macro(first) __VA_OPT__(ZORVIK_FOR_EACH_AGAIN ZORVIK_PARENS(macro, __VA_ARGS__))
#define ZORVIK_FOR_EACH_AGAIN() ZORVIK_FOR_EACH_HELPER

namespace zorvik::engine {

// Keeps members in the order they were written; the plain json type sorts them.
using Json = nlohmann::ordered_json;

// none on malformed text; never throws.
std::optional<Json> ParseJson(std::string_view text);
// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const Json& json);

namespace json_detail {

struct FieldProbe {
  template <class F>
  void operator()(const char*, F&) const {}
};

template <class T>
concept Record = requires(T& value) {
  value.VisitFields(FieldProbe{});
};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class U, class C, class A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};

template <class T>
struct IsIntMap : std::false_type {};
template <class U, class C, class A>
struct IsIntMap<std::map<int, U, C, A>> : std::true_type {};

template <class T>
constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
constexpr bool AlwaysFalse = false;

// The shortest text that reads back as the same float, held as the double of that text, so
// 0.3f is written 0.3 rather than 0.30000001192092896.
double ShortestFloatValue(float value);
// A double narrowed to float without undefined behaviour beyond the float range.
float NarrowToFloat(double value);

template <class T>
bool ReadInteger(const Json& json, T& out) {
  static_assert(IsInteger<T>);
  if (json.is_number_unsigned()) {
    uint64_t value = json.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(value);
    return true;
  }
  if (json.is_number_integer()) {
    int64_t value = json.get<int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          value > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    } else {
      if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<T>::max()) return false;
    }
    out = static_cast<T>(value);
    return true;
  }
  if (json.is_number_float()) {
    double value = json.get<double>();
    if (!std::isfinite(value) || value != std::trunc(value)) return false;
    // Bounds as powers of two are exact in a double: [-2^digits, 2^digits) for signed types.
    double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    double lowest = std::is_signed_v<T> ? -limit : 0.0;
    if (value < lowest || value >= limit) return false;
    out = static_cast<T>(value);
    return true;
  }
  return false;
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
    return Json(ShortestFloatValue(value));
  } else if constexpr (std::is_same_v<T, double>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& element : value)
      array.push_back(ToJsonValue(static_cast<typename T::value_type>(element)));
    return array;
  } else if constexpr (IsOptional<T>::value) {
    return value.has_value() ? ToJsonValue(*value) : Json(nullptr);
  } else if constexpr (IsStringMap<T>::value) {
    Json object = Json::object();
    for (const auto& [key, element] : value) object.emplace(key, ToJsonValue(element));
    return object;
  } else if constexpr (IsIntMap<T>::value) {
    Json object = Json::object();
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
    static_assert(AlwaysFalse<T>, "type has no JSON form: add ZORVIK_FIELDS to the record");
  }
}

// Fills out from json; false on a type mismatch (out may then be partly filled). Missing record
// members keep the field's value, unknown members are ignored, and null keeps the current value
// except for an optional, which it empties.
template <class T>
bool FromJsonValue(const Json& json, T& out) {
  using namespace json_detail;
  if constexpr (std::is_same_v<T, Json>) {
    out = json;
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (json.is_null()) {
      out.reset();
      return true;
    }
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

template <class T>
std::string ToJson(const T& value) {
  try {
    return DumpJson(ToJsonValue(value));
  } catch (const std::exception&) {
    return {};
  }
}

// none on malformed text or a type mismatch; never throws.
template <class T>
std::optional<T> FromJson(std::string_view text) {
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
