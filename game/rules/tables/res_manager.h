/*
 * Offers two content folders, the normal one and the audit one, and sends both through the same
 * static loader. The folder names are plain members, so an instance can be pointed elsewhere
 * before it loads.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/resources.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// Loads the table texts by folder.
class ResManager : public SingletonBehaviour<ResManager> {
 public:
  std::string jsonPath = "Config";
  std::string jsonPath_Audit = "Config_Audit";

  std::vector<engine::TextResource> LoadAllJson() const { return LoadFolder(jsonPath); }
  std::vector<engine::TextResource> LoadAllJson_Audit() const { return LoadFolder(jsonPath_Audit); }

  static std::vector<engine::TextResource> LoadFolder(const std::string& folder);
};

}  // namespace zorvik
