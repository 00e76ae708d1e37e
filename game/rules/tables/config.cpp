/*
 * Finds a setting's row and turns its text into the requested type. Numbers must fill the whole
 * text apart from surrounding spaces, or a FormatError is thrown.
 */
#include "game/rules/tables/config.h"

#include <charconv>
#include <cmath>

namespace zorvik {

namespace {
// The view points into text, so it must not outlive it. The unsigned char cast matters because
// std::isspace is undefined for negative values.
std::string_view Trimmed(const std::string& text) {
  std::string_view view = text;
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
    view.remove_prefix(1);
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())))
    view.remove_suffix(1);
  return view;
}

template <class T>
T ParseNumber(const std::string& text) {
  std::string_view view = Trimmed(text);
  // std::from_chars does not accept a leading plus.
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  T value{};
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  // Requiring end to reach the end of the view refuses "12abc", which would otherwise read as 12.
  if (view.empty() || error != std::errc() || end != view.data() + view.size())
    throw FormatError("The setting value '" + text + "' is not in a correct format.");
  if constexpr (std::is_floating_point_v<T>) {
    // std::from_chars accepts "inf" and "nan" for floating types, so they are refused here.
    if (!std::isfinite(value))
      throw FormatError("The setting value '" + text + "' is out of range.");
  }
  return value;
}
}  // namespace

const ConfigConfig* Config::Find(const std::string& key) {
  const ConfigTbl* table = TableManager::GetTable<ConfigTbl>();
  return table ? table->GetConfig(key) : nullptr;
}

template <>
int32_t Config::Convert<int32_t>(const std::string& text) {
  return ParseNumber<int32_t>(text);
}
template <>
int64_t Config::Convert<int64_t>(const std::string& text) {
  return ParseNumber<int64_t>(text);
}
template <>
float Config::Convert<float>(const std::string& text) {
  return ParseNumber<float>(text);
}
template <>
std::string Config::Convert<std::string>(const std::string& text) {
  return text;
}

}  // namespace zorvik
