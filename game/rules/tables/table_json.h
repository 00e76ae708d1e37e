#pragma once

#include <string>
#include <vector>

#include "engine/json.h"

namespace zorvik {

// One table (or localisation text) of a server table bundle.
struct TableItem {
  std::string TableName;
  std::string TableValue;
  ZORVIK_FIELDS(TableName, TableValue)
};

struct TableJson {
  std::vector<TableItem> TableList;
  ZORVIK_FIELDS(TableList)
};

}  // namespace zorvik
