/*
 * Turns table texts into typed tables and keeps them in one process-wide map keyed by class name.
 * A resource name plus "Tbl" gives the class name, the registry gives the maker for that class,
 * and the maker parses the text. Init empties the map and fills it from a content folder, where
 * the first table of a class wins, while RefreshTbl replaces an entry. A text that cannot be used
 * is logged and adds nothing, so lookups must expect a table to be absent.
 */
#include "game/rules/tables/table_manager.h"

#include "engine/settings_store.h"
#include "game/rules/common/host_events.h"
#include "game/rules/tables/all_tables.h"
#include "game/rules/tables/res_manager.h"
#include "game/rules/tables/text_names.h"

namespace zorvik {

namespace {

// What the store knows of a table class: how to make one from its text, and its columns.
struct TableKind {
  std::shared_ptr<TableBase> (*Make)(const std::string& text, TableManager::RowColumns* columns);
  std::vector<std::string> (*Columns)();
};

// The text [{"id":1}] becomes { "list": [{"id":1}]}, which matches TableClass and its one field,
// list.
std::string Wrap(const std::string& text) {
  return "{ \"list\": " + text + "}";
}

// A table's text is its rows: read straight into the list, or else as the member of a wrapping
// object by the document's rules.
template <class T>
std::shared_ptr<TableBase> Make(const std::string& text, TableManager::RowColumns* columns) {
  auto table = std::make_shared<T>();
  try {
    // A refusal or an exception here does not yet mean a malformed text; the wrapped parse below
    // decides that.
    if (engine::ReadRows(text, table->list, columns)) return table;
  } catch (const std::exception&) {
  }
  // The direct read may have recorded some rows before it gave up, and those bits must not pass
  // for a full column record. The partly filled list is replaced as a whole by the move below.
  if (columns) columns->clear();
  auto wrapped = engine::FromJson<T>(Wrap(text));
  if (!wrapped) return nullptr;
  *table = std::move(*wrapped);
  return table;
}

// Builds a default row only so that VisitFields can walk its members. For RobotTbl the result is
// id, nickName, photo.
template <class T>
std::vector<std::string> Columns() {
  std::vector<std::string> names;
  typename T::Row row;
  row.VisitFields([&](const char* name, auto&) { names.emplace_back(name); });
  return names;
}

// Hides the table type behind two function pointers whose signatures are the same for every T, so
// one map can hold all the classes.
template <class T>
constexpr TableKind Kind() {
  return {&Make<T>, &Columns<T>};
}

// A class can be loaded only if it is listed here. GetTable casts by class name without a check,
// so each name must be paired with its own type.
const std::map<std::string, TableKind>& Registry() {
  static const std::map<std::string, TableKind> registry = {
      {BonusTbl::ClassName, Kind<BonusTbl>()},
      {ConfigTbl::ClassName, Kind<ConfigTbl>()},
      {EnemyTbl::ClassName, Kind<EnemyTbl>()},
      {HeroTbl::ClassName, Kind<HeroTbl>()},
      {LevelTbl::ClassName, Kind<LevelTbl>()},
      {LevelUpTbl::ClassName, Kind<LevelUpTbl>()},
      {OnlineRewardTbl::ClassName, Kind<OnlineRewardTbl>()},
      {PigLevelTbl::ClassName, Kind<PigLevelTbl>()},
      {RobotTbl::ClassName, Kind<RobotTbl>()},
      {RouletteTbl::ClassName, Kind<RouletteTbl>()},
      {SevenGoalTbl::ClassName, Kind<SevenGoalTbl>()},
      {SevenGoalWithDrawItemTbl::ClassName, Kind<SevenGoalWithDrawItemTbl>()},
      {SignOnlineRewardTbl::ClassName, Kind<SignOnlineRewardTbl>()},
      {SignTbl::ClassName, Kind<SignTbl>()},
      {TaskTbl::ClassName, Kind<TaskTbl>()},
      {WinPhoneMiscTbl::ClassName, Kind<WinPhoneMiscTbl>()},
      {WinPhoneNoticeConfigTbl::ClassName, Kind<WinPhoneNoticeConfigTbl>()},
      {WinPhoneRobotConfigTbl::ClassName, Kind<WinPhoneRobotConfigTbl>()},
      {WinPhoneTurntableRewardsTbl::ClassName, Kind<WinPhoneTurntableRewardsTbl>()},
      {WithDrawNewPlayerTbl::ClassName, Kind<WithDrawNewPlayerTbl>()},
      {WithDrawTbl::ClassName, Kind<WithDrawTbl>()},
      {WithDrawVideoTbl::ClassName, Kind<WithDrawVideoTbl>()},
  };
  return registry;
}

void LogMissingClass(const std::string& className) {
  engine::Log::Error("获取表格出错，请检查是否有该表格" + className + " ,并生成了相关的类");
}

void LogMalformed(const std::string& text) {
  engine::Log::Error("获取表格出错，生成的json有误 " + text);
}

}  // namespace

// The map is built on first use and returned by reference, so callers can swap its whole content,
// as the folder check does.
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

std::shared_ptr<TableBase> TableManager::MakeTable(const std::string& className,
                                                   const std::string& text, RowColumns* columns) {
  // Cleared before the lookup so that an unknown class does not leave the caller with bits from an
  // earlier table.
  if (columns) columns->clear();
  auto it = Registry().find(className);
  return it == Registry().end() ? nullptr : it->second.Make(text, columns);
}

std::vector<std::string> TableManager::ColumnNames(const std::string& className) {
  auto it = Registry().find(className);
  return it == Registry().end() ? std::vector<std::string>{} : it->second.Columns();
}

void TableManager::Init() {
  // GetDataFromJson refuses a class that is already present, so without this a second Init would
  // keep the old tables.
  allDics().clear();
  ResManager fallback;
  // Without a ResManager instance, a local one with the default folder names is used.
  const ResManager& res = ResManager::Instance() ? *ResManager::Instance() : fallback;
  if (!InAudit()) {
    // The localisation texts share this folder but have no table class; passing them on would log
    // an error for each.
    for (const auto& resource : res.LoadAllJson())
      if (resource.Name != LocalisationTextName && resource.Name != LocalisationAuditTextName)
        GetDataFromJson(resource);
  } else {
    for (const auto& resource : res.LoadAllJson_Audit()) GetDataFromJson(resource);
  }
}

void TableManager::GetDataFromJson(const engine::TextResource& resource, RowColumns* columns) {
  if (columns) columns->clear();
  std::string stored = engine::Prefs::GetString(resource.Name);
  // A non-empty text stored in the preferences under the resource's name takes precedence over the
  // resource's own text.
  const std::string& text = stored.empty() ? resource.Text : stored;
  std::string className = GetTblClassName(resource.Name);
  if (!IsTableClass(className)) {
    LogMissingClass(className);
    return;
  }
  // The columns tell of the resource's own text only.
  auto table = MakeTable(className, text, stored.empty() ? columns : nullptr);
  if (!table) {
    LogMalformed(text);
    return;
  }
  // Tested after parsing, so a malformed duplicate is reported as malformed. The table loaded
  // first stays.
  if (allDics().contains(className)) {
    engine::Log::Error("获取表格出错，字典中已存在表格 " + resource.Name);
    return;
  }
  allDics()[className] = std::move(table);
}

// The new table is built completely before the entry is replaced, so an unknown name or a
// malformed text leaves the old table in use. On success the store lets go of the old table, and
// row pointers taken from it dangle unless something else still shares it. Only the map changes;
// the preferences are not written.
void TableManager::RefreshTbl(const std::string& tblName, const std::string& tblValue) {
  std::string className = GetTblClassName(tblName);
  if (!IsTableClass(className)) {
    LogMissingClass(className);
    return;
  }
  auto table = MakeTable(className, tblValue);
  if (!table) {
    LogMalformed(tblValue);
    return;
  }
  allDics()[className] = std::move(table);
}

}  // namespace zorvik
