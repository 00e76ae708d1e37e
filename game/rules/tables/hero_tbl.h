/*
 * Holds the hero rows, one per Level, with their combat and reward figures. Level works as the
 * key: the content rules want it to run from 1 to 72, and the enemy levels in LevelTbl must match
 * one of these rows.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct HeroConfig {
  static constexpr const char* ClassName = "HeroConfig";
  // Also the unlock mark: IsUnLockHero opens a hero once the player's Level reaches it.
  int32_t Level = 0;
  std::string Name;
  std::string ImageName;
  int64_t Attack = 0;
  float AttackSpeed = 0;
  int32_t Critical = 0;
  int32_t BulletType = 0;
  float BulletSpeed = 0;
  std::string AttackVoice;
  int32_t BuyFSAdRate = 0;
  int32_t MergeFSAdPro = 0;
  int32_t MergeRedPocketPro = 0;
  int32_t LittleRedPocketPro = 0;
  int32_t MergeRedPocketMin = 0;
  int32_t MergeRedPocketMax = 0;
  int32_t BuyLevelMin = 0;
  int32_t BuyLevelMax = 0;
  int32_t MergeFlyRedPocketMin = 0;
  int32_t MergeFlyRedPocketMax = 0;
  ZORVIK_FIELDS(Level, Name, ImageName, Attack, AttackSpeed, Critical, BulletType, BulletSpeed,
                AttackVoice, BuyFSAdRate, MergeFSAdPro, MergeRedPocketPro, LittleRedPocketPro,
                MergeRedPocketMin, MergeRedPocketMax, BuyLevelMin, BuyLevelMax,
                MergeFlyRedPocketMin, MergeFlyRedPocketMax)
};

class HeroTbl : public TableClass<HeroConfig> {
 public:
  static constexpr const char* ClassName = "HeroTbl";
  // The id is compared with Level, not with the row position.
  const HeroConfig* GetConfig(int id) const override {
    return GetConfig([id](const HeroConfig& row) { return row.Level == id; });
  }
  using TableClass<HeroConfig>::GetConfig;
};

}  // namespace zorvik
