#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

// Builds every balance table from its JSON text, replaces single tables with downloaded
// versions, and answers typed lookups.
class TableManager {
 public:
  static std::map<std::string, std::shared_ptr<TableBase>>& allDics();

  // The columns each row of a table text gave, a bit each in declaration order; empty when
  // the text was not read row by row (then a column check reads it again).
  using RowColumns = std::vector<engine::json_detail::MemberSet>;

  static void Init();
  static void GetDataFromJson(const engine::TextResource& resource, RowColumns* columns = nullptr);
  static void RefreshTbl(const std::string& tblName, const std::string& tblValue);
  static std::string GetTblClassName(const std::string& resourceName) {
    return resourceName + "Tbl";
  }
  static bool IsTableClass(const std::string& className);
  static std::vector<std::string> TableClassNames();
  // The columns of a table class, in declaration order; empty for an unknown class.
  static std::vector<std::string> ColumnNames(const std::string& className);
  // Maps a table text onto a new table of the named class; none when the text is malformed.
  static std::shared_ptr<TableBase> MakeTable(const std::string& className, const std::string& text,
                                              RowColumns* columns = nullptr);

  template <class T1>
  static const T1* GetTable() {
    auto& tables = allDics();
    auto it = tables.find(T1::ClassName);
    if (it == tables.end()) {
      engine::Log::Error(std::string("没有该表格的数据 ") + T1::ClassName);
      return nullptr;
    }
    return static_cast<const T1*>(it->second.get());
  }

  template <class T1, class T2>
  static const T2* GetConfig(int id) {
    const T1* table = GetTable<T1>();
    return Found<T2>(table ? table->GetConfig(id) : nullptr, [&] {
      return std::string("没有找到id为") + std::to_string(id) + "的" + T2::ClassName + "数据";
    });
  }
  template <class T1, class T2>
  static const T2* GetConfig(const std::string& id) {
    const T1* table = GetTable<T1>();
    return Found<T2>(table ? table->GetConfig(id) : nullptr, [&] {
      return std::string("没有找到id为") + id + "的" + T2::ClassName + "数据";
    });
  }
  template <class T1, class T2>
  static const T2* GetConfig(const std::function<bool(const T2&)>& predicate) {
    const T1* table = GetTable<T1>();
    return Found<T2>(table ? table->GetConfig(predicate) : nullptr,
                     [&] { return std::string("没有找到匹配的") + T2::ClassName + "数据"; });
  }

 private:
  template <class T2, class Message>
  static const T2* Found(const T2* row, Message message) {
    if (!row) engine::Log::Error(message());
    return row;
  }
};

}  // namespace zorvik
