#pragma once

#include <cstdint>
#include <cstring>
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

// The end of a string being written: room is made ahead in large steps and filled through a
// pointer, so a character costs a store rather than a call. The string gets its true length
// back when the sink goes, whichever way the writing ends.
class JsonSink {
 public:
  // Writes from `start` on, over what the string holds there.
  explicit JsonSink(std::string& out) : JsonSink(out, out.size()) {}
  JsonSink(std::string& out, size_t start) : _out(out) { Point(start); }
  ~JsonSink() { _out.resize(Size()); }
  JsonSink(const JsonSink&) = delete;
  JsonSink& operator=(const JsonSink&) = delete;

  // Room for `count` more characters, to be filled and then passed to Advance.
  char* Room(size_t count) {
    if (static_cast<size_t>(_limit - _at) < count) Grow(count);
    return _at;
  }
  void Advance(size_t count) { _at += count; }
  // Where writing through Room's pointer ended.
  void AdvanceTo(char* end) { _at = end; }
  void Put(char c) {
    *Room(1) = c;
    ++_at;
  }
  void Put(const char* text, size_t count) {
    std::memcpy(Room(count), text, count);
    _at += count;
  }
  void Put(std::string_view text) { Put(text.data(), text.size()); }
  template <size_t N>
  void Literal(const char (&text)[N]) {
    Put(text, N - 1);
  }
  // The text written so far, from `start`, dropped (to write it another way).
  void Rewind(size_t start) { _at = _begin + start; }
  size_t Size() const { return static_cast<size_t>(_at - _begin); }

 private:
  void Grow(size_t count);
  // The string's memory is held as pointers, so writing a character needs no look into the
  // string itself.
  void Point(size_t at) {
    _begin = _out.data();
    _at = _begin + at;
    _limit = _begin + _out.size();
  }
  std::string& _out;
  char* _begin = nullptr;
  char* _at = nullptr;
  char* _limit = nullptr;
};

// Escaped as DumpJson escapes: invalid UTF-8 is replaced, not thrown on.
void AppendJsonString(JsonSink& out, std::string_view text);
void AppendJsonNumber(JsonSink& out, int64_t value);
void AppendJsonNumber(JsonSink& out, uint64_t value);
// In the shortest form the document writer uses; null when not finite.
void AppendJsonNumber(JsonSink& out, double value);
// The same text as for the double of its shortest form (see ShortestFloatValue).
void AppendJsonNumber(JsonSink& out, float value);
void AppendJsonDocument(JsonSink& out, const Json& json);

// The same, appending to a string.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonDocument(std::string& out, const Json& json);

template <class T>
void WriteJsonValue(JsonSink& out, const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    AppendJsonDocument(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value)
      out.Literal("true");
    else
      out.Literal("false");
  } else if constexpr (std::is_enum_v<T>) {
    WriteJsonValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (IsInteger<T>) {
    // Counts, kinds and flags are mostly one digit: written here, without a call.
    if (static_cast<uint64_t>(value) < 10)
      out.Put(static_cast<char>('0' + value));
    else if constexpr (std::is_signed_v<T>)
      AppendJsonNumber(out, static_cast<int64_t>(value));
    else
      AppendJsonNumber(out, static_cast<uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    AppendJsonNumber(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendJsonString(out, value);
  } else if constexpr (IsVector<T>::value) {
    out.Put('[');
    bool first = true;
    // Binding to the element type also reads std::vector<bool>'s proxies.
    for (const typename T::value_type& element : value) {
      if (!first) out.Put(',');
      first = false;
      WriteJsonValue(out, element);
    }
    out.Put(']');
  } else if constexpr (IsOptional<T>::value) {
    if (value.has_value())
      WriteJsonValue(out, *value);
    else
      out.Literal("null");
  } else if constexpr (IsStringMap<T>::value || IsIntMap<T>::value) {
    out.Put('{');
    bool first = true;
    for (const auto& [key, element] : value) {
      if (!first) out.Put(',');
      first = false;
      if constexpr (IsStringMap<T>::value) {
        AppendJsonString(out, key);
      } else {
        out.Put('"');
        AppendJsonNumber(out, static_cast<int64_t>(key));
        out.Put('"');
      }
      out.Put(':');
      WriteJsonValue(out, element);
    }
    out.Put('}');
  } else if constexpr (Record<T>) {
    out.Put('{');
    bool first = true;
    value.VisitFields([&out, &first]<size_t N>(const char(&name)[N], const auto& field) {
      // Field names are C++ identifiers: nothing in them needs escaping.
      char* start = out.Room(N + 3);
      char* at = start;
      if (!first) *at++ = ',';
      *at++ = '"';
      std::memcpy(at, name, N - 1);
      at[N - 1] = '"';
      at[N] = ':';
      out.Advance(static_cast<size_t>(at + N + 1 - start));
      first = false;
      WriteJsonValue(out, field);
    });
    out.Put('}');
  } else {
    static_assert(AlwaysFalse<T>, "type has no JSON form: add ZORVIK_FIELDS to the record");
  }
}

}  // namespace json_detail

template <class T>
void AppendJson(std::string& out, const T& value) {
  json_detail::JsonSink sink(out);
  json_detail::WriteJsonValue(sink, value);
}

}  // namespace zorvik::engine
