#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zorvik {

namespace ui_args_detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

// A lambda or a function taking nothing that is not an action object yet.
template <class D>
constexpr bool IsPlainAction = !IsStdFunction<D>::value && std::is_invocable_v<D&> &&
                               (std::is_class_v<D> || std::is_pointer_v<D>);

template <class T, class From>
bool TryNumber(const std::any& value, std::optional<T>& out) {
  if (const From* number = std::any_cast<From>(&value)) {
    out = static_cast<T>(*number);
    return true;
  }
  return false;
}

// Logs an argument the view cannot read: the view being shown, the index and both types.
void ReportMismatch(size_t index, const std::type_info& expected, const std::type_info& actual);
}  // namespace ui_args_detail

// One argument of a view: any value. A lambda or function that takes nothing is kept as a
// std::function<void()>, the form in which views read their callbacks.
class UIArg : public std::any {
 public:
  UIArg() = default;
  UIArg(const std::any& value) : std::any(value) {}
  UIArg(std::any&& value) : std::any(std::move(value)) {}
  template <class T, class D = std::decay_t<T>>
  requires(!std::is_same_v<D, UIArg> && !std::is_same_v<D, std::any>) UIArg(T&& value)
      : std::any(Stored(std::forward<T>(value))) {}

 private:
  template <class T>
  static std::any Stored(T&& value) {
    if constexpr (ui_args_detail::IsPlainAction<std::decay_t<T>>)
      return std::function<void()>(std::forward<T>(value));
    else
      return std::any(std::forward<T>(value));
  }
};

// The arguments a view is shown with: any values, in the order the view defines.
using UIArgs = std::vector<UIArg>;

// The argument at `index` as a T; none when it is missing or of another type (which is
// logged). Numbers convert between the arithmetic types and enumerations, as callers pass
// literals of any width.
template <class T>
std::optional<T> ArgAt(const UIArgs& args, size_t index) {
  if (index >= args.size() || !args[index].has_value()) return std::nullopt;
  const std::any& value = args[index];
  if (const T* exact = std::any_cast<T>(&value)) return *exact;
  std::optional<T> converted;
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    using namespace ui_args_detail;
    TryNumber<T, int>(value, converted) || TryNumber<T, int64_t>(value, converted) ||
        TryNumber<T, float>(value, converted) || TryNumber<T, double>(value, converted) ||
        TryNumber<T, bool>(value, converted) || TryNumber<T, long long>(value, converted) ||
        TryNumber<T, unsigned>(value, converted);
  }
  if (!converted) ui_args_detail::ReportMismatch(index, typeid(T), value.type());
  return converted;
}

template <class T>
T ArgOr(const UIArgs& args, size_t index, T fallback) {
  return ArgAt<T>(args, index).value_or(std::move(fallback));
}

}  // namespace zorvik
