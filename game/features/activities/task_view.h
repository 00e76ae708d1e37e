#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/features/activities/task_grid_item.h"
#include "game/features/activities/task_tab.h"
#include "game/rules/activities/task_types.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

struct TaskItemData;

// "ui_task": the daily tasks and the achievements, one row per kind of action: the furthest
// task of each chain whose predecessor has been claimed. Claimable rows come first, then those
// in progress, then the claimed ones. No arguments; every entry shows the daily tab.
class TaskView : public UIBase {
 public:
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::GameObject> Grid;
  // Builds one row object carrying a TaskGridItem.
  engine::Prefab TaskTemp;
  std::vector<engine::Ref<TaskTab>> Tabs;
  // Rows are stacked down the grid from its top, this far apart.
  float RowSpacing = 110;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void ClickClose();
  void ClickDaily();
  void ClickArchivement();
  void ClickBonus();
  // Rebuilds the rows and the tabs from the record.
  void BindValue();

  ETaskTabType SelectedTab() const { return _tabType; }
  // The rows on show, top first.
  std::vector<TaskGridItem*> Rows() const;

 private:
  void SelectTab(ETaskTabType tabType);
  void InitGrid();
  void BindTab();
  // The shown tasks in display order.
  std::vector<const TaskItemData*> ShownTasks();

  // Ids rather than entries: the record's list may grow and move its entries.
  std::vector<std::string> _allTaskIds;
  std::vector<engine::Ref<TaskGridItem>> _items;
  ETaskTabType _tabType = ETaskTabType::DailyTask;
};

}  // namespace zorvik
