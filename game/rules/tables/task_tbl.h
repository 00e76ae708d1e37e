/*
 * Holds the task rows and gives the table a string key, taskId. Lookup by an int id still throws,
 * as in the base class.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct TaskConfig {
  static constexpr const char* ClassName = "TaskConfig";
  std::string taskId;
  std::string preTaskId;
  int32_t tabType = 0;
  int32_t taskType = 0;
  int32_t needCount = 0;
  std::string desc;
  int32_t rewardType = 0;
  int32_t rewardCount = 0;
  std::string rewardIcon;
  std::string rewardName;
  std::string window;
  int32_t sort = 0;
  ZORVIK_FIELDS(taskId, preTaskId, tabType, taskType, needCount, desc, rewardType, rewardCount,
                rewardIcon, rewardName, window, sort)
};

class TaskTbl : public TableClass<TaskConfig> {
 public:
  static constexpr const char* ClassName = "TaskTbl";
  const TaskConfig* GetConfig(const std::string& id) const override {
    // The lambda selects the predicate overload, which the using-declaration below keeps visible;
    // without it this override would hide the base overloads and the call would not compile. The
    // first match wins, and an unknown id gives nullptr.
    return GetConfig([&id](const TaskConfig& row) { return row.taskId == id; });
  }
  using TableClass<TaskConfig>::GetConfig;
};

}  // namespace zorvik
