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

// The settings the game reads as numbers, by the type it reads them as. A value that does not
// convert stops the game where it is read (a new player's record cannot be made with a blank
// "NewPlayerEnergy"), so a table set is refused for it before any player gets it.
enum class SettingType { Int32, Int64, Float };

const std::vector<std::pair<std::string, SettingType>>& NumericSettings() {
  static const std::vector<std::pair<std::string, SettingType>> settings = [] {
    std::vector<std::pair<std::string, SettingType>> list;
    for (const char* key : {"ADCD",
                            "AdGetMoneyLimit",
                            "CreateEnergyTime",
                            "EnergyDailyCount",
                            "EnergyDailyFLAchieveBtnCD",
                            "FlyRedPocketCD",
                            "FlyRedPocketDailyCount",
                            "FlyRedPocketMoneyMax",
                            "FlyRedPocketMoneyMin",
                            "FreeEnergy",
                            "FreeEnergyCount",
                            "GuideMaxLevel",
                            "GuideStopSeconds",
                            "MaxEnergy",
                            "MaxLevelEnergy",
                            "MaxLv",
                            "MergeEnergy",
                            "NewPlayerEnergy",
                            "PackageMoneyTimeMax",
                            "PackageMoneyTimeMin",
                            "RecommendationLimitLevel",
                            "RedBagLessMax",
                            "RedBagLessMin",
                            "RedBagMoreMax",
                            "RedBagMoreMin",
                            "RewardEnergLevel",
                            "RouletteCount",
                            "bossMoneyMax",
                            "bossMoneyMin",
                            "gameLevelUpMoneyMax",
                            "gameLevelUpMoneyMin"})
      list.emplace_back(key, SettingType::Int32);
    for (int type = 1; type <= 7; ++type)
      list.emplace_back("LevelUpExp_" + std::to_string(type), SettingType::Int32);
    list.emplace_back("LevelRewardMax", SettingType::Int64);
    for (const char* key : {"EnergyFSADPro", "FeedAdDelaySeconds", "LevelRewardCoe",
                            "RewardViewInteractionAdDelaySeconds", "RewardViewInteractionAdPro",
                            "SignAdPro", "maxScale", "minScale"})
      list.emplace_back(key, SettingType::Float);
    return list;
  }();
  return settings;
}

void CheckSettingValues(std::vector<std::string>& problems) {
  const ConfigTbl* table = TableManager::GetTable<ConfigTbl>();
  for (const auto& [key, type] : NumericSettings()) {
    const ConfigConfig* row = table ? table->GetConfig(key) : nullptr;
    if (!row) continue;  // read with its default, or reported above when required
    const std::string& value = row->value;
    try {
      if (type == SettingType::Int32) Config::Convert<int32_t>(value);
      if (type == SettingType::Int64) Config::Convert<int64_t>(value);
      if (type == SettingType::Float) Config::Convert<float>(value);
    } catch (const FormatError&) {
      const char* kind = type == SettingType::Float ? "a finite number" : "a whole number in range";
      problems.push_back("the setting " + key + " is '" + value + "', not " + kind);
    }
  }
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
      CheckSettingValues(problems);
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
