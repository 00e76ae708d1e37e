#pragma once

#include <cstddef>
#include <cstring>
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

// The kinds of C++ values that have a JSON form.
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

// Member names come as string literals from the fields macro; with their length known when
// compiling, comparing them needs no scan for the end.
template <size_t N>
bool IsFieldName(std::string_view key, const char (&name)[N]) {
  return key.size() == N - 1 && std::memcmp(key.data(), name, N - 1) == 0;
}

template <class T>
constexpr bool IsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
constexpr bool AlwaysFalse = false;

}  // namespace json_detail

}  // namespace zorvik::engine
