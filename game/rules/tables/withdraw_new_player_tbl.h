/*
 * Holds the new-player withdrawal rows, each able to draw its own random progress step, and looks
 * them up by id.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "engine/random.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct WithDrawNewPlayerConfig {
  static constexpr const char* ClassName = "WithDrawNewPlayerConfig";
  int32_t id = 0;
  int32_t unlockLevel = 0;
  float amount = 0;
  float randomRatioMin = 0;
  float randomRatioMax = 0;
  ZORVIK_FIELDS(id, unlockLevel, amount, randomRatioMin, randomRatioMax)

  // One progress step: uniform in [randomRatioMin, randomRatioMax].
  float RandomResult() const { return engine::Random::Range(randomRatioMin, randomRatioMax); }
};

class WithDrawNewPlayerTbl : public TableClass<WithDrawNewPlayerConfig> {
 public:
  static constexpr const char* ClassName = "WithDrawNewPlayerTbl";
  const WithDrawNewPlayerConfig* GetConfig(int id) const override {
    // The call goes to the base class overload that takes a predicate, which the using-declaration
    // below keeps visible; without it this override would hide that overload.
    return GetConfig([id](const WithDrawNewPlayerConfig& row) { return row.id == id; });
  }
  using TableClass<WithDrawNewPlayerConfig>::GetConfig;
};

}  // namespace zorvik
