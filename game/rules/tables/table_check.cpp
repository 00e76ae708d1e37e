#include "game/rules/tables/table_check.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/content_rules.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/text_names.h"

namespace zorvik {

namespace {
bool IsLocalisationText(const engine::TextResource& resource) {
  return resource.Name == LocalisationTextName || resource.Name == LocalisationAuditTextName;
}

// The folder's texts as the resource loader returns them: the tables, and the localisation
// texts that share the folder with them.
struct FolderTexts {
  std::vector<engine::TextResource> tables;
  std::vector<engine::TextResource> texts;
};

FolderTexts ReadFolder(const std::filesystem::path& folder) {
  std::filesystem::path previousRoot = engine::Resources::ContentRoot();
  engine::Resources::SetContentRoot(folder.parent_path());
  auto resources = engine::Resources::LoadAllText(folder.filename().string());
  engine::Resources::SetContentRoot(previousRoot);
  FolderTexts split;
  for (auto& resource : resources)
    (IsLocalisationText(resource) ? split.texts : split.tables).push_back(std::move(resource));
  return split;
}

std::vector<std::string> CheckFolder(const std::filesystem::path& folder, bool contentRules) {
  std::vector<std::string> problems;
  std::filesystem::path absolute = std::filesystem::absolute(folder).lexically_normal();
  if (absolute.filename().empty()) absolute = absolute.parent_path();
  if (!std::filesystem::is_directory(absolute)) {
    problems.push_back("加载资源出错 请检查路径或者名字是否正确 :" + folder.string());
    return problems;
  }
  auto saved = TableManager::allDics();
  TableManager::allDics().clear();
  {
    engine::LogCapture capture;
    auto folderTexts = ReadFolder(absolute);
    if (folderTexts.tables.empty())
      engine::Log::Error("加载资源出错 请检查路径或者名字是否正确 :" + folder.string());
    std::vector<TableManager::RowColumns> columns(folderTexts.tables.size());
    for (size_t i = 0; i < folderTexts.tables.size(); ++i)
      TableManager::GetDataFromJson(folderTexts.tables[i], &columns[i]);
    if (TableManager::allDics().contains(ConfigTbl::ClassName)) {
      for (const auto& key : RequiredConfigKeys()) {
        try {
          Config::Get<std::string>(key);
        } catch (const KeyNotFoundError&) {
        }
      }
    } else if (contentRules) {
      engine::Log::Error(std::string("没有该表格的数据 ") + ConfigTbl::ClassName);
    }
    for (auto& line : capture.Lines())
      if (line.Level == engine::LogLevel::Error) problems.push_back(line.Text);
    if (contentRules) CheckContentRules(folderTexts.tables, columns, folderTexts.texts, problems);
  }
  TableManager::allDics() = std::move(saved);
  return problems;
}
}  // namespace

const std::vector<std::string>& RequiredConfigKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list = {"MaxEnergy",
                                     "CreateEnergyTime",
                                     "GuideStopSeconds",
                                     "GuideMaxLevel",
                                     "RewardEnergLevel",
                                     "PackageMoneyTimeMin",
                                     "PackageMoneyTimeMax",
                                     "MaxLevelEnergy",
                                     "MergeEnergy",
                                     "FreeEnergy",
                                     "RedBagMoreMin",
                                     "RedBagMoreMax",
                                     "RedBagLessMin",
                                     "RedBagLessMax",
                                     "minScale",
                                     "maxScale",
                                     "EnergyFSADPro",
                                     "LevelRewardCoe",
                                     "LevelRewardMax",
                                     "FreeEnergyCount",
                                     "RecommendationLimitLevel"};
    for (int type = 1; type <= 7; ++type) list.push_back("LevelUpExp_" + std::to_string(type));
    return list;
  }();
  return keys;
}

std::vector<std::string> CheckTableFolder(const std::filesystem::path& folder) {
  return CheckFolder(folder, false);
}

std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder) {
  return CheckFolder(folder, true);
}

}  // namespace zorvik
