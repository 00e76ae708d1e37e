/*
 * Turns JSON resources into typed tables and keeps them in one map by class name. Init fills the
 * map from the resources, RefreshTbl replaces a single table from a given text, and both go
 * through MakeTable, which finds the parser in a fixed registry. A text that is unknown or cannot
 * be parsed is logged and leaves the map as it was.
 */
#include "game/tables/table_manager.h"

#include "engine/settings_store.h"
#include "game/bridge/sdk_manager.h"
#include "game/shell/localization_manager.h"
#include "game/shell/res_manager.h"
#include "game/tables/all_tables.h"

namespace zorvik {

namespace {

using Maker = std::shared_ptr<TableBase> (*)(const std::string& wrappedText);

// One instance per table class, so that all of them share the Maker signature and can sit in one
// map. A null result means the text did not parse as a T.
template <class T>
std::shared_ptr<TableBase> Make(const std::string& wrappedText) {
  auto table = engine::FromJson<T>(wrappedText);
  if (!table) return nullptr;
  return std::make_shared<T>(std::move(*table));
}

// The registry ties a class name to the function that parses it. A table class without an entry
// here counts as unknown, and its resource is logged and skipped.
const std::map<std::string, Maker>& Registry() {
  static const std::map<std::string, Maker> registry = {
      {BonusTbl::ClassName, &Make<BonusTbl>},
      {ConfigTbl::ClassName, &Make<ConfigTbl>},
      {EnemyTbl::ClassName, &Make<EnemyTbl>},
      {HeroTbl::ClassName, &Make<HeroTbl>},
      {LevelTbl::ClassName, &Make<LevelTbl>},
      {LevelUpTbl::ClassName, &Make<LevelUpTbl>},
      {OnlineRewardTbl::ClassName, &Make<OnlineRewardTbl>},
      {PigLevelTbl::ClassName, &Make<PigLevelTbl>},
      {RobotTbl::ClassName, &Make<RobotTbl>},
      {RouletteTbl::ClassName, &Make<RouletteTbl>},
      {SevenGoalTbl::ClassName, &Make<SevenGoalTbl>},
      {SevenGoalWithDrawItemTbl::ClassName, &Make<SevenGoalWithDrawItemTbl>},
      {SignOnlineRewardTbl::ClassName, &Make<SignOnlineRewardTbl>},
      {SignTbl::ClassName, &Make<SignTbl>},
      {TaskTbl::ClassName, &Make<TaskTbl>},
      {WinPhoneMiscTbl::ClassName, &Make<WinPhoneMiscTbl>},
      {WinPhoneNoticeConfigTbl::ClassName, &Make<WinPhoneNoticeConfigTbl>},
      {WinPhoneRobotConfigTbl::ClassName, &Make<WinPhoneRobotConfigTbl>},
      {WinPhoneTurntableRewardsTbl::ClassName, &Make<WinPhoneTurntableRewardsTbl>},
      {WithDrawNewPlayerTbl::ClassName, &Make<WithDrawNewPlayerTbl>},
      {WithDrawTbl::ClassName, &Make<WithDrawTbl>},
      {WithDrawVideoTbl::ClassName, &Make<WithDrawVideoTbl>},
  };
  return registry;
}

// The parser expects an object, while a table text is a bare array of rows: [{"id":1}] becomes {
// "list": [{"id":1}]}.
std::string Wrap(const std::string& text) {
  return "{ \"list\": " + text + "}";
}

void LogMissingClass(const std::string& className) {
  engine::Log::Error("获取表格出错，请检查是否有该表格" + className + " ,并生成了相关的类");
}

void LogMalformed(const std::string& text) {
  engine::Log::Error("获取表格出错，生成的json有误 " + text);
}

}  // namespace

// A static inside the function is created on first use, so the map exists even for a caller that
// runs during static initialisation.
std::map<std::string, std::shared_ptr<TableBase>>& TableManager::allDics() {
  static std::map<std::string, std::shared_ptr<TableBase>> tables;
  return tables;
}

bool TableManager::IsTableClass(const std::string& className) {
  return Registry().contains(className);
}

std::vector<std::string> TableManager::TableClassNames() {
  std::vector<std::string> names;
  for (auto& [name, maker] : Registry()) names.push_back(name);
  return names;
}

// Null stands for both an unknown class and a malformed text. Callers that report the two apart
// ask IsTableClass first.
std::shared_ptr<TableBase> TableManager::MakeTable(const std::string& className,
                                                   const std::string& text) {
  auto it = Registry().find(className);
  return it == Registry().end() ? nullptr : it->second(Wrap(text));
}

void TableManager::Init() {
  // Emptying the map first lets Init run again: otherwise each table would be refused as a
  // duplicate of its earlier self.
  allDics().clear();
  bool inAudit = SDKManager::Instance() && SDKManager::Instance()->InAudit();
  // Without a ResManager in the scene a temporary one does the loading, so tables can be read
  // outside the running game.
  ResManager fallback;
  const ResManager& res = ResManager::Instance() ? *ResManager::Instance() : fallback;
  if (!inAudit) {
    std::string text = LocalizationManager::TextName;
    std::string textAudit = LocalizationManager::AuditTextName;
    if (auto* localization = LocalizationManager::Instance()) {
      text = localization->Text.Name;
      textAudit = localization->Text_Audit.Name;
    }
    // The localisation texts come with the same resources but are no tables, so they are left out
    // by name.
    for (const auto& resource : res.LoadAllJson())
      if (resource.Name != text && resource.Name != textAudit) GetDataFromJson(resource);
  } else {
    for (const auto& resource : res.LoadAllJson_Audit()) GetDataFromJson(resource);
  }
}

void TableManager::GetDataFromJson(const engine::TextResource& resource) {
  // A text stored in the preferences under the resource's name takes precedence over the one in
  // the resource. An empty stored text counts as none.
  std::string stored = engine::Prefs::GetString(resource.Name);
  const std::string& text = stored.empty() ? resource.Text : stored;
  std::string className = GetTblClassName(resource.Name);
  if (!IsTableClass(className)) {
    LogMissingClass(className);
    return;
  }
  auto table = MakeTable(className, text);
  if (!table) {
    LogMalformed(text);
    return;
  }
  // The first table of a class wins. A later resource that maps to the same class name is logged
  // and dropped.
  if (allDics().contains(className)) {
    engine::Log::Error("获取表格出错，字典中已存在表格 " + resource.Name);
    return;
  }
  allDics()[className] = std::move(table);
}

void TableManager::RefreshTbl(const std::string& tblName, const std::string& tblValue) {
  std::string className = GetTblClassName(tblName);
  if (!IsTableClass(className)) {
    LogMissingClass(className);
    return;
  }
  // The new table is parsed before the map is touched, so a malformed text leaves the old one in
  // use.
  auto table = MakeTable(className, tblValue);
  if (!table) {
    LogMalformed(tblValue);
    return;
  }
  // Unlike loading, a refresh overwrites. A shared pointer copied earlier still holds the old
  // table.
  allDics()[className] = std::move(table);
}

}  // namespace zorvik
