/*
 * Lists the waves of the levels, where several rows may share an id.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct LevelConfig {
  static constexpr const char* ClassName = "LevelConfig";
  int32_t id = 0;
  int32_t wave = 0;
  int32_t type = 0;
  int32_t num = 0;
  int32_t level = 0;
  // The win reward reads this from the first row found for the level and ignores its other waves.
  float redPocektPro = 0;
  ZORVIK_FIELDS(id, wave, type, num, level, redPocektPro)
};

class LevelTbl : public TableClass<LevelConfig> {
 public:
  static constexpr const char* ClassName = "LevelTbl";
};

}  // namespace zorvik
