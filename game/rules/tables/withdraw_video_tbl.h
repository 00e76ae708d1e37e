/*
 * Each row carries an amount, a number and the two bounds from which RandomResult draws a progress
 * step; the table itself adds only its class name to TableClass.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "engine/random.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct WithDrawVideoConfig {
  static constexpr const char* ClassName = "WithDrawVideoConfig";
  int32_t id = 0;
  float amount = 0;
  float randomRatioMin = 0;
  float randomRatioMax = 0;
  int32_t number = 0;
  ZORVIK_FIELDS(id, amount, randomRatioMin, randomRatioMax, number)

  // One progress step: uniform in [randomRatioMin, randomRatioMax].
  float RandomResult() const { return engine::Random::Range(randomRatioMin, randomRatioMax); }
};

class WithDrawVideoTbl : public TableClass<WithDrawVideoConfig> {
 public:
  static constexpr const char* ClassName = "WithDrawVideoTbl";
};

}  // namespace zorvik
