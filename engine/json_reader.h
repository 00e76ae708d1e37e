#pragma once

#include <bitset>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json_fields.h"
#include "engine/json_numbers.h"

namespace zorvik::engine {

// Reads JSON text straight into `out` by the rules of FromJsonValue, without building the
// document. It answers only what it reads cleanly: false (out then partly filled) for
// malformed text, a type mismatch, a member given twice or a number beyond the double range,
// cases that the document path decides by its own rules.
template <class T>
bool ReadJson(std::string_view text, T& out);

// Pieces of JSON text, each after any whitespace; nothing is consumed when the next piece is
// another. Accepts no more than the document parser does.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text);

  bool Consume(char expected) {
    SkipWhitespace();
    if (_next == _end || *_next != expected) return false;
    ++_next;
    return true;
  }
  bool ReadNull();
  bool ReadBool(bool& out);
  bool ReadNumber(json_detail::JsonNumber& out);
  bool ReadString(std::string& out);
  // A member name and its colon; the view lasts until the next name is read.
  bool ReadKey(std::string_view& key);
  // The member name `name` written as it is (no escapes), without its colon; nothing is
  // consumed when another name or anything else comes next.
  bool ConsumeKey(std::string_view name) {
    SkipWhitespace();
    if (static_cast<size_t>(_end - _next) < name.size() + 2 || *_next != '"' ||
        _next[name.size() + 1] != '"' || std::memcmp(_next + 1, name.data(), name.size()) != 0)
      return false;
    _next += name.size() + 2;
    return true;
  }
  // Any value, kept as a document.
  bool ReadDocument(Json& out);
  bool SkipValue();
  bool AtEnd();

 private:
  void SkipWhitespace() {
    while (_next != _end && (*_next == ' ' || *_next == '\t' || *_next == '\n' || *_next == '\r'))
      ++_next;
  }
  bool ScanString(std::string* out);
  bool ScanEscape(std::string* out);
  bool ScanNumber(json_detail::JsonNumber* out);
  bool ScanWord(std::string_view word);
  bool ScanScalar();

  const char* _next;
  const char* _end;
  std::string _key;
};

namespace json_detail {

// Members are told apart by a bit each; members past this many go through the document path.
constexpr size_t MaxReadFields = 256;

template <class T>
bool ReadValue(JsonReader& reader, T& out);

constexpr size_t NoField = SIZE_MAX;

// The index of the member named `key`, or NoField when there is none. Members mostly come
// in declaration order, so the one at `hint` is tried first.
template <class T>
size_t FieldIndex(const T& record, std::string_view key, size_t hint) {
  size_t found = NoField;
  size_t index = 0;
  record.VisitFields([&](const auto& name, const auto&) {
    if (index++ == hint && IsFieldName(key, name)) found = hint;
  });
  index = 0;
  if (found == NoField) {
    record.VisitFields([&](const auto& name, const auto&) {
      if (found == NoField && IsFieldName(key, name)) found = index;
      ++index;
    });
  }
  return found;
}

// The members a record read from JSON text gave: a bit each, in declaration order.
using MemberSet = std::bitset<MaxReadFields>;

// The name of the member at `index`; empty past the last one.
template <class T>
std::string_view FieldName(const T& record, size_t index) {
  std::string_view found;
  size_t at = 0;
  record.VisitFields([&]<size_t N>(const char(&name)[N], const auto&) {
    if (at++ == index) found = std::string_view(name, N - 1);
  });
  return found;
}

template <class T>
bool ReadRecord(JsonReader& reader, T& out, MemberSet* given = nullptr) {
  if (!reader.Consume('{')) return false;
  if (reader.Consume('}')) {
    if (given) given->reset();
    return true;
  }
  MemberSet seen;
  size_t hint = 0;
  do {
    // The next member in declaration order is looked for where it stands; any other is read
    // as a name and looked up.
    size_t match = hint;
    const std::string_view expected = FieldName(out, hint);
    if (expected.empty() || !reader.ConsumeKey(expected)) {
      std::string_view key;
      if (!reader.ReadKey(key)) return false;
      match = FieldIndex(out, key, hint);
    } else if (!reader.Consume(':')) {
      return false;
    }
    if (match == NoField) {
      if (!reader.SkipValue()) return false;
      continue;
    }
    if (match >= MaxReadFields || seen[match]) return false;
    seen[match] = true;
    hint = match + 1;
    bool read = false;
    size_t index = 0;
    out.VisitFields([&](const char*, auto& field) {
      if (index++ == match) read = ReadValue(reader, field);
    });
    if (!read) return false;
  } while (reader.Consume(','));
  if (given) *given = seen;
  return reader.Consume('}');
}

template <class T>
bool ReadMap(JsonReader& reader, T& out) {
  if (!reader.Consume('{')) return false;
  T values;
  if (!reader.Consume('}')) {
    do {
      std::string_view text;
      if (!reader.ReadKey(text)) return false;
      typename T::key_type key{};
      if constexpr (IsStringMap<T>::value) {
        key = text;
      } else {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
      }
      if (values.contains(key)) return false;
      typename T::mapped_type value{};
      if (!ReadValue(reader, value)) return false;
      values.emplace(std::move(key), std::move(value));
    } while (reader.Consume(','));
    if (!reader.Consume('}')) return false;
  }
  out = std::move(values);
  return true;
}

template <class T>
bool ReadValue(JsonReader& reader, T& out) {
  if constexpr (std::is_same_v<T, Json>) {
    return reader.ReadDocument(out);
  } else if constexpr (IsOptional<T>::value) {
    if (reader.ReadNull()) {
      out.reset();
      return true;
    }
    typename T::value_type value = out.has_value() ? *out : typename T::value_type{};
    if (!ReadValue(reader, value)) return false;
    out = std::move(value);
    return true;
  } else {
    if (reader.ReadNull()) return true;
    if constexpr (std::is_same_v<T, bool>) {
      return reader.ReadBool(out);
    } else if constexpr (std::is_enum_v<T>) {
      JsonNumber number;
      std::underlying_type_t<T> value{};
      if (!reader.ReadNumber(number) || !NumberToInteger(number, value)) return false;
      out = static_cast<T>(value);
      return true;
    } else if constexpr (IsInteger<T>) {
      JsonNumber number;
      return reader.ReadNumber(number) && NumberToInteger(number, out);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
      JsonNumber number;
      if (!reader.ReadNumber(number)) return false;
      if constexpr (std::is_same_v<T, float>)
        out = NarrowToFloat(number.AsDouble());
      else
        out = number.AsDouble();
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return reader.ReadString(out);
    } else if constexpr (IsVector<T>::value) {
      if (!reader.Consume('[')) return false;
      T values;
      if (!reader.Consume(']')) {
        do {
          typename T::value_type value{};
          if (!ReadValue(reader, value)) return false;
          values.push_back(std::move(value));
        } while (reader.Consume(','));
        if (!reader.Consume(']')) return false;
      }
      out = std::move(values);
      return true;
    } else if constexpr (IsStringMap<T>::value || IsIntMap<T>::value) {
      return ReadMap(reader, out);
    } else if constexpr (Record<T>) {
      return ReadRecord(reader, out);
    } else {
      static_assert(AlwaysFalse<T>, "type has no JSON form: add ZORVIK_FIELDS to the record");
    }
  }
}

}  // namespace json_detail

template <class T>
bool ReadJson(std::string_view text, T& out) {
  JsonReader reader(text);
  return json_detail::ReadValue(reader, out) && reader.AtEnd();
}

// Reads a JSON array of records into `rows` as ReadJson reads a vector of them, and tells in
// `given` (when not null) the members each row gave. False for what ReadJson leaves open and
// for a row that is not an object.
template <class T>
bool ReadRows(std::string_view text, std::vector<T>& rows,
              std::vector<json_detail::MemberSet>* given) {
  JsonReader reader(text);
  rows.clear();
  if (given) given->clear();
  if (!reader.Consume('[')) return false;
  if (!reader.Consume(']')) {
    do {
      json_detail::MemberSet* members = given ? &given->emplace_back() : nullptr;
      if (!json_detail::ReadRecord(reader, rows.emplace_back(), members)) return false;
    } while (reader.Consume(','));
    if (!reader.Consume(']')) return false;
  }
  return reader.AtEnd();
}

}  // namespace zorvik::engine
