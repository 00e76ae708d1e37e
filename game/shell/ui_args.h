#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

namespace zorvik {

// The arguments a view is shown with: any values, in the order the view defines.
using UIArgs = std::vector<std::any>;

namespace ui_args_detail {
template <class T, class From>
bool TryNumber(const std::any& value, std::optional<T>& out) {
  if (const From* number = std::any_cast<From>(&value)) {
    out = static_cast<T>(*number);
    return true;
  }
  return false;
}
}  // namespace ui_args_detail

// The argument at `index` as a T; none when it is missing or of another type. Numbers convert
// between the arithmetic types and enumerations, as callers pass literals of any width.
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
  return converted;
}

template <class T>
T ArgOr(const UIArgs& args, size_t index, T fallback) {
  return ArgAt<T>(args, index).value_or(std::move(fallback));
}

}  // namespace zorvik
