/*
 * Keeps the named settings as text; conversion to a type happens in Config when a value is read.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct ConfigConfig {
  static constexpr const char* ClassName = "ConfigConfig";
  std::string key;
  std::string value;
  std::string desc;
  ZORVIK_FIELDS(key, value, desc)
};

class ConfigTbl : public TableClass<ConfigConfig> {
 public:
  static constexpr const char* ClassName = "ConfigTbl";
  // Overriding one overload hides the others, so the using-declaration below brings back the
  // predicate form called here.
  const ConfigConfig* GetConfig(const std::string& id) const override {
    return GetConfig([&id](const ConfigConfig& row) { return row.key == id; });
  }
  using TableClass<ConfigConfig>::GetConfig;
};

}  // namespace zorvik
