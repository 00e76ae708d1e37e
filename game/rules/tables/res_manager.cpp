/*
 * Reads a folder's texts through the engine; an empty result is logged as an error but still
 * returned.
 */
#include "game/rules/tables/res_manager.h"

namespace zorvik {

std::vector<engine::TextResource> ResManager::LoadFolder(const std::string& folder) {
  auto resources = engine::Resources::LoadAllText(folder);
  if (resources.empty()) engine::Log::Error("加载资源出错 请检查路径或者名字是否正确 :" + folder);
  return resources;
}

}  // namespace zorvik
