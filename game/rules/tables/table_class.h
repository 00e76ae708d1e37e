#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"

namespace zorvik {

// Raised by a key lookup on a table that has no key column.
struct NotImplementedError : std::logic_error {
  using std::logic_error::logic_error;
};

class TableBase {
 public:
  virtual ~TableBase() = default;
};

// A balance table: its rows in the order of the JSON array. Rows are shared and read-only.
template <class T>
class TableClass : public TableBase {
 public:
  using Row = T;
  std::vector<T> list;

  virtual const T* GetConfig(int id) const {
    (void)id;
    return NotImplemented();
  }
  virtual const T* GetConfig(const std::string& id) const {
    (void)id;
    return NotImplemented();
  }
  const T* GetConfig(const std::function<bool(const T&)>& predicate) const {
    for (const T& row : list)
      if (predicate(row)) return &row;
    return nullptr;
  }
  std::vector<const T*> GetConfigAll(const std::function<bool(const T&)>& predicate) const {
    std::vector<const T*> rows;
    for (const T& row : list)
      if (predicate(row)) rows.push_back(&row);
    return rows;
  }

  ZORVIK_FIELDS(list)

 private:
  static const T* NotImplemented() {
    engine::Log::Error("请在子类中实现查找方法");
    throw NotImplementedError("this table has no key column");
  }
};

}  // namespace zorvik
