/*
 * Checks a folder of table files by loading it into the TableManager store in place of the current
 * set, gathering problems as text, and then putting the earlier set back. ReadFolder splits the
 * files into tables and localisation texts, UnreadableTable tries each table, and those that read
 * go into the store. The settings, the withdrawal amounts and, for a content folder, the content
 * rules are then checked against that store. Those later checks take their tables from the store,
 * so they have to run after loading and before the restore. NumericSettings feeds both the
 * required keys and the value checks.
 */
#include "game/rules/tables/table_check.h"

#include <initializer_list>
#include <map>
#include <optional>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/content_rules.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/text_names.h"
#include "game/rules/tables/text_place.h"
#include "game/rules/tables/withdrawal_amounts.h"

namespace zorvik {

namespace {
// These texts hold no table rows, so they must be told apart by name before UnreadableTable looks
// for a table class.
bool IsLocalisationText(const engine::TextResource& resource) {
  return resource.Name == LocalisationTextName || resource.Name == LocalisationAuditTextName;
}

// The folder's texts as the resource loader returns them: the tables, and the localisation
// texts that share the folder with them.
struct FolderTexts {
  std::vector<engine::TextResource> tables;
  std::vector<engine::TextResource> texts;
};

// `named` is the folder as the caller named it, so messages name its files the same way.
FolderTexts ReadFolder(const std::filesystem::path& folder, const std::filesystem::path& named) {
  std::filesystem::path previousRoot = engine::Resources::ContentRoot();
  // The loader takes a folder name below the content root, so the root is moved to the parent: for
  // /data/Tables the root becomes /data and the name Tables.
  engine::Resources::SetContentRoot(folder.parent_path());
  auto resources = engine::Resources::LoadAllText(folder.filename().string());
  engine::Resources::SetContentRoot(previousRoot);
  FolderTexts split;
  for (auto& resource : resources) {
    resource.File = named / resource.File.filename();
    (IsLocalisationText(resource) ? split.texts : split.tables).push_back(std::move(resource));
  }
  return split;
}

// Why a table text does not load, pointing at the place in its file; none when it loads. The
// store's own message would quote the whole file.
std::optional<std::string> UnreadableTable(const engine::TextResource& table) {
  std::string className = TableManager::GetTblClassName(table.Name);
  if (!TableManager::IsTableClass(className))
    return table.File.string() + ": the game has no table " + className;
  try {
    // Parsing comes before MakeTable so that broken JSON throws here with a byte position, which
    // the handler below turns into a place in the file.
    auto document = engine::Json::parse(table.Text);
    if (TableManager::MakeTable(className, table.Text)) return std::nullopt;
    if (!document.is_array())
      return ProblemAt(table.File, table.Text, RowOffset(table.Text, 0).value_or(0),
                       "not a JSON array of rows");
    for (size_t row = 0; row < document.size(); ++row) {
      size_t at = RowOffset(table.Text, row).value_or(0);
      std::string where = "row " + std::to_string(row + 1);
      if (!document[row].is_object())
        return ProblemAt(table.File, table.Text, at, where + " is not an object");
      for (const auto& [column, value] : document[row].items()) {
        // Each cell is tried alone, as a table of one row with one column, so the first that fails
        // is the one to point at. This counts on MakeTable accepting a row that lacks its other
        // columns.
        engine::Json alone = engine::Json::array({engine::Json::object({{column, value}})});
        if (!TableManager::MakeTable(className, alone.dump()))
          return ProblemAt(table.File, table.Text, MemberOffset(table.Text, at, column),
                           where + ": " + column + " does not read as its column's type");
      }
    }
    // Reached when every cell reads by itself but the table as a whole does not; no single place
    // can be blamed, so the start of the file is given.
    return ProblemAt(table.File, table.Text, 0, "the rows do not read as " + className);
  } catch (const engine::Json::parse_error& error) {
    std::string detail = error.what();
    // The parser's message carries its own position before the first " - "; only the part after it
    // is kept, since ProblemAt gives the place.
    size_t dash = detail.find(" - ");
    detail = dash == std::string::npos ? "" : " (" + detail.substr(dash + 3) + ")";
    // The error's byte counts from 1 and the offset from 0, so byte 5 becomes offset 4; a byte of
    // 0 stays at the start.
    size_t at = error.byte > 0 ? error.byte - 1 : 0;
    return ProblemAt(table.File, table.Text, at, "not valid JSON" + detail);
  }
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
  // Built once, on the first call, and kept for the whole run, so the returned reference stays
  // valid.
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
    // Adds the keys LevelUpExp_1 to LevelUpExp_7.
    for (int type = 1; type <= 7; ++type)
      list.push_back({"LevelUpExp_" + std::to_string(type), SettingType::Int32, true});
    // These may be absent, but a value that is written still has to convert.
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

// Where the value of the setting `key` is written in the settings table's file.
size_t SettingOffset(const engine::TextResource& settings, const std::string& key) {
  auto rows = engine::ParseJson(settings.Text);
  if (!rows || !rows->is_array()) return 0;
  // A row without a "key" member yields a null value here, which equals no string, so it is
  // skipped. When no row matches, the offset falls back to 0, the start of the file.
  for (size_t i = 0; i < rows->size(); ++i)
    if ((*rows)[i].is_object() && (*rows)[i].value("key", engine::Json()) == key) {
      size_t row = RowOffset(settings.Text, i).value_or(0);
      return MemberOffset(settings.Text, row, "value");
    }
  return 0;
}

void CheckSettingValues(const engine::TextResource& settings, std::vector<std::string>& problems) {
  const ConfigTbl* table = TableManager::GetTable<ConfigTbl>();
  for (const auto& setting : NumericSettings()) {
    const ConfigConfig* row = table ? table->GetConfig(setting.Key) : nullptr;
    if (!row) continue;  // read with its default, or reported above when required
    const std::string& value = row->value;
    // The converted numbers are thrown away; the calls matter only for the FormatError they raise.
    // Int32 and Int64 share one message, so "in range" means the range of the setting's own type.
    try {
      if (setting.Type == SettingType::Int32) Config::Convert<int32_t>(value);
      if (setting.Type == SettingType::Int64) Config::Convert<int64_t>(value);
      if (setting.Type == SettingType::Float) Config::Convert<float>(value);
    } catch (const FormatError&) {
      const char* kind =
          setting.Type == SettingType::Float ? "a finite number" : "a whole number in range";
      problems.push_back(
          ProblemAt(settings.File, settings.Text, SettingOffset(settings, setting.Key),
                    "the setting " + setting.Key + " is '" + value + "', not " + kind));
    }
  }
}

std::vector<std::string> CheckFolder(const std::filesystem::path& folder, bool contentRules) {
  std::vector<std::string> problems;
  std::filesystem::path absolute = std::filesystem::absolute(folder).lexically_normal();
  // A path written with a trailing separator has an empty filename; stepping to the parent drops
  // the separator, so ReadFolder gets a real folder name.
  if (absolute.filename().empty()) absolute = absolute.parent_path();
  if (!std::filesystem::is_directory(absolute)) {
    problems.push_back("no table folder " + folder.string() + ": " + absolute.string() +
                       " does not exist");
    return problems;
  }
  // Taken after the folder test, so the early return leaves the store untouched. Clearing it keeps
  // tables of the earlier set from standing in for ones this folder lacks.
  auto saved = TableManager::allDics();
  TableManager::allDics().clear();
  {
    // Collects what loading and the checks log, so that errors can be reported as problems further
    // down.
    engine::LogCapture capture;
    auto folderTexts = ReadFolder(absolute, folder);
    if (folderTexts.tables.empty())
      problems.push_back("no tables in " + folder.string() + ": looked for *.json in " +
                         absolute.string());
    // Runs parallel to the tables, index for index; an entry stays empty for a table that is
    // refused.
    std::vector<TableManager::RowColumns> columns(folderTexts.tables.size());
    std::map<std::string, std::filesystem::path> loaded;
    const engine::TextResource* settings = nullptr;
    for (size_t i = 0; i < folderTexts.tables.size(); ++i) {
      const engine::TextResource& table = folderTexts.tables[i];
      // Readability is tested first, so an unreadable file does not claim its table name and a
      // later readable one of that name still loads.
      if (auto problem = UnreadableTable(table)) {
        problems.push_back(*problem);
      } else if (auto first = loaded.find(table.Name); first != loaded.end()) {
        problems.push_back(table.File.string() + ": the table " + table.Name + " is read from " +
                           first->second.filename().string() + " already");
      } else {
        loaded[table.Name] = table.File;
        TableManager::GetDataFromJson(table, &columns[i]);
        // Points into folderTexts.tables, which must not grow or be reordered while this is in
        // use.
        if (table.Name == "Config") settings = &table;
      }
    }
    if (settings) {
      const ConfigTbl* table = TableManager::GetTable<ConfigTbl>();
      for (const auto& key : RequiredConfigKeys())
        if (!table || !table->GetConfig(key))
          problems.push_back(settings->File.string() + ": no setting " + key +
                             " (the game reads it without a default)");
      CheckSettingValues(*settings, problems);
    } else if (contentRules) {
      problems.push_back("no settings table in " + folder.string() + ": looked for " +
                         (folder / "Config.json").string());
    }
    CheckWithdrawalAmounts(problems);
    // Read after the withdrawal check and before the content rules, so errors logged by the former
    // are included and those logged by the latter are not.
    for (auto& line : capture.Lines())
      if (line.Level == engine::LogLevel::Error) problems.push_back(line.Text);
    if (contentRules) CheckContentRules(folderTexts.tables, columns, folderTexts.texts, problems);
  }
  // The content rules read the store too, so the earlier set comes back only after them.
  TableManager::allDics() = std::move(saved);
  return problems;
}
}  // namespace

// Derived from NumericSettings and in its order, so a new required number is added there and not
// here.
const std::vector<std::string>& RequiredConfigKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> list;
    for (const auto& setting : NumericSettings())
      if (setting.Required) list.push_back(setting.Key);
    return list;
  }();
  return keys;
}

// Skips the content rules and accepts a folder without a settings table.
std::vector<std::string> CheckTableFolder(const std::filesystem::path& folder) {
  return CheckFolder(folder, false);
}

// Adds the content rules and demands a settings table.
std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder) {
  return CheckFolder(folder, true);
}

}  // namespace zorvik
