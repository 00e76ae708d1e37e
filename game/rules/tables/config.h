#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/rules/tables/config_tbl.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

// Raised when a required setting is missing from the key/value table.
struct KeyNotFoundError : std::out_of_range {
  using std::out_of_range::out_of_range;
};
// Raised when a setting's text does not convert to the requested type.
struct FormatError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Named settings of the key/value table, converted to the type the reader asks for.
class Config {
 public:
  template <class T>
  static T Get(const std::string& key) {
    const ConfigConfig* row = Find(key);
    if (!row) {
      engine::Log::Error("不存在的配置,key:" + key);
      throw KeyNotFoundError("The given key '" + key + "' was not present in the config table.");
    }
    return Convert<T>(row->value);
  }

  template <class T>
  static T Get(const std::string& key, T defaultValue) {
    const ConfigConfig* row = Find(key);
    return row ? Convert<T>(row->value) : defaultValue;
  }

  template <class T>
  static T Convert(const std::string& text);

 private:
  static const ConfigConfig* Find(const std::string& key);
};

template <>
int32_t Config::Convert<int32_t>(const std::string& text);
template <>
int64_t Config::Convert<int64_t>(const std::string& text);
template <>
float Config::Convert<float>(const std::string& text);
template <>
std::string Config::Convert<std::string>(const std::string& text);

}  // namespace zorvik
