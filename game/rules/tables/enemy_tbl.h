/*
 * Describes the enemy kinds. The type value is what a LevelTbl wave refers to, and the content
 * rules report a wave whose type has no row here.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct EnemyConfig {
  static constexpr const char* ClassName = "EnemyConfig";
  int32_t type = 0;
  std::string ImageName;
  float baseHealth = 0;
  float moveSpeed = 0;
  int64_t healthRadio = 0;
  int32_t isBoss = 0;
  ZORVIK_FIELDS(type, ImageName, baseHealth, moveSpeed, healthRadio, isBoss)
};

class EnemyTbl : public TableClass<EnemyConfig> {
 public:
  static constexpr const char* ClassName = "EnemyTbl";
};

}  // namespace zorvik
