#include "game/rules/tables/table_check.h"

#include <initializer_list>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/content_rules.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/text_names.h"
#include "game/rules/tables/withdrawal_amounts.h"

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

// The settings the game reads as numbers, by the type it reads them as, and whether it reads
// them without a default. A value that does not convert stops the game where it is read (a new
// player's record cannot be made with a blank "NewPlayerEnergy"), so a table set is refused for
// it before any player gets it; a required one that is missing is refused too.
enum class SettingType { Int32, Int64, Float };

struct NumericSetting {
  std::string Key;
  SettingType Type;
  bool Required;
};

const std::vector<NumericSetting>& NumericSettings() {
  static const std::vector<NumericSetting> settings = [] {
    std::vector<NumericSetting> list;
    auto add = [&](std::initializer_list<const char*> keys, SettingType type, bool required) {
      for (const char* key : keys) list.push_back({key, type, required});
    };
    add({"MaxEnergy", "CreateEnergyTime", "GuideStopSeconds", "GuideMaxLevel", "RewardEnergLevel",
         "PackageMoneyTimeMin", "PackageMoneyTimeMax", "MaxLevelEnergy", "MergeEnergy",
         "FreeEnergy", "RedBagMoreMin", "RedBagMoreMax", "RedBagLessMin", "RedBagLessMax"},
        SettingType::Int32, true);
    add({"minScale", "maxScale", "EnergyFSADPro", "LevelRewardCoe"}, SettingType::Float, true);
    add({"LevelRewardMax"}, SettingType::Int64, true);
    add({"FreeEnergyCount", "RecommendationLimitLevel"}, SettingType::Int32, true);
    for (int type = 1; type <= 7; ++type)
      list.push_back({"LevelUpExp_" + std::to_string(type), SettingType::Int32, true});
    add({"ADCD", "AdGetMoneyLimit", "EnergyDailyCount", "EnergyDailyFLAchieveBtnCD",
         "FlyRedPocketCD", "FlyRedPocketDailyCount", "FlyRedPocketMoneyMax", "FlyRedPocketMoneyMin",
         "MaxLv", "NewPlayerEnergy", "RouletteCount", "bossMoneyMax", "bossMoneyMin",
         "gameLevelUpMoneyMax", "gameLevelUpMoneyMin"},
        SettingType::Int32, false);
    add({"FeedAdDelaySeconds", "RewardViewInteractionAdDelaySeconds", "RewardViewInteractionAdPro",
         "SignAdPro"},
        SettingType::Float, false);
    return list;
  }();
  return settings;
}

void CheckSettingValues(std::vector<std::string>& problems) {
  const ConfigTbl* table = TableManager::GetTable<ConfigTbl>();
  for (const auto& setting : NumericSettings()) {
    const ConfigConfig* row = table ? table->GetConfig(setting.Key) : nullptr;
    if (!row) continue;  // read with its default, or reported above when required
    const std::string& value = row->value;
    try {
      if (setting.Type == SettingType::Int32) Config::Convert<int32_t>(value);
      if (setting.Type == SettingType::Int64) Config::Convert<int64_t>(value);
      if (setting.Type == SettingType::Float) Config::Convert<float>(value);
    } catch (const FormatError&) {
      const char* kind =
          setting.Type == SettingType::Float ? "a finite number" : "a whole number in range";
      problems.push_back("the setting " + setting.Key + " is '" + value + "', not " + kind);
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
    CheckWithdrawalAmounts(problems);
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
    std::vector<std::string> list;
    for (const auto& setting : NumericSettings())
      if (setting.Required) list.push_back(setting.Key);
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
