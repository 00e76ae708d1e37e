/*
 * Builds the task list of the selected tab and marks the tabs. Entry selects the daily tab,
 * collects the task ids from the table if there are none yet, and calls BindValue, which rebuilds
 * the rows and then the tab marks. ShownTasks decides which tasks appear and in what order. Each
 * row is given a refresh action that leads back to BindValue, so after a claim the next task of a
 * kind can take its place.
 */
#include "game/features/activities/task_view.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "game/features/grid/current_player.h"
#include "game/rules/activities/task_item_data.h"
#include "game/rules/common/sort.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/task_tbl.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// Three-way comparison giving -1, 0 or 1. Flags count as 0 and 1, so false comes first, and
// swapping the arguments reverses the order.
int Ascending(int32_t x, int32_t y) {
  return x < y ? -1 : (x > y ? 1 : 0);
}

// A task without a config ranks as 0, because the first sort runs before such tasks are dropped.
int SortOf(const TaskItemData* task) {
  const TaskConfig* row = task->Config();
  return row ? row->sort : 0;
}
}  // namespace

void TaskView::Init() {
  engine::Ref<TaskView> self(this);
  auto wire = [self](const engine::Ref<engine::Button>& button, void (TaskView::*click)()) {
    if (!button) return;
    button->OnClick.AddListener([self, click] {
      if (TaskView* view = self.Get()) (view->*click)();
    });
  };
  wire(CloseBtn, &TaskView::ClickClose);
  // Tabs are matched to their clicks by place in the list, and a shorter list leaves the rest
  // unwired.
  if (Tabs.size() > 0 && Tabs[0]) wire(Tabs[0]->Button, &TaskView::ClickDaily);
  if (Tabs.size() > 1 && Tabs[1]) wire(Tabs[1]->Button, &TaskView::ClickArchivement);
}

void TaskView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _tabType = ETaskTabType::DailyTask;
  if (_allTaskIds.empty())
    if (const auto* table = TableManager::GetTable<TaskTbl>())
      for (const TaskConfig& row : table->list) _allTaskIds.push_back(row.taskId);
  BindValue();
  SDKManager::PlayBannerAd();
}

void TaskView::ClickClose() {
  CloseView();
}

void TaskView::ClickDaily() {
  SelectTab(ETaskTabType::DailyTask);
}

void TaskView::ClickArchivement() {
  SelectTab(ETaskTabType::Archivement);
}

void TaskView::ClickBonus() {
  SelectTab(ETaskTabType::Bonus);
}

void TaskView::SelectTab(ETaskTabType tabType) {
  if (tabType == _tabType) return;
  _tabType = tabType;
  BindValue();
}

void TaskView::BindValue() {
  InitGrid();
  BindTab();
}

// Picks at most one task of each kind for the tab. Say A, B and C share a kind with sorts 1, 2 and
// 3, and each needs the one before. With A claimed and B not, C is refused, B is taken, and A is
// skipped because its kind is already there.
std::vector<const TaskItemData*> TaskView::ShownTasks() {
  PlayerData* player = CurrentPlayer();
  if (!player) return {};
  // Make every entry first, so the pointers taken below stay put.
  for (const std::string& id : _allTaskIds) player->TaskData.GetTask(id);
  std::vector<const TaskItemData*> all;
  // Holds the tasks of every tab, so a task may depend on one from another tab.
  std::unordered_map<std::string, const TaskItemData*> byId;
  for (const std::string& id : _allTaskIds) {
    const TaskItemData* task = &player->TaskData.GetTask(id);
    all.push_back(task);
    byId.emplace(id, task);
  }
  // Highest sort first, so that the latest unlocked task of a kind is met before its predecessors.
  std::stable_sort(all.begin(), all.end(), [](const TaskItemData* x, const TaskItemData* y) {
    return SortOf(x) > SortOf(y);
  });

  std::vector<const TaskItemData*> shown;
  std::unordered_set<int32_t> kindsTaken;
  for (const TaskItemData* task : all) {
    const TaskConfig* row = task->Config();
    if (!row || row->tabType != static_cast<int32_t>(_tabType)) continue;
    if (kindsTaken.count(row->taskType)) continue;
    if (!row->preTaskId.empty()) {
      auto pre = byId.find(row->preTaskId);
      if (pre == byId.end() || !pre->second->Finished() || !pre->second->Rewarded) continue;
    }
    // The kind is taken only after the predecessor test, so a locked task does not keep an earlier
    // one off the list.
    kindsTaken.insert(row->taskType);
    shown.push_back(task);
  }

  using Order = Sort<const TaskItemData*>;
  // For display, unclaimed tasks come before claimed ones, then finished before unfinished, then
  // lower sort first. Tasks ready to be claimed are thus on top and claimed ones at the bottom.
  std::stable_sort(
      shown.begin(), shown.end(),
      Order::By({[](auto x, auto y) { return Ascending(x->Rewarded, y->Rewarded); },
                 [](auto x, auto y) { return Ascending(y->Finished(), x->Finished()); },
                 [](auto x, auto y) { return Ascending(SortOf(x), SortOf(y)); }}));
  return shown;
}

void TaskView::InitGrid() {
  for (auto item = _items.rbegin(); item != _items.rend(); ++item)
    if (TaskGridItem* row = item->Get()) engine::Destroy(row->Owner());
  _items.clear();
  engine::GameObject* grid = Grid.Get();
  if (!grid || !TaskTemp) return;

  engine::Ref<TaskView> self(this);
  auto refresh = [self] {
    if (TaskView* view = self.Get()) view->BindValue();
  };
  // Half a spacing below the upper edge: a height of 600 and a spacing of 100 put the rows at 250,
  // 150 and so on.
  float top = grid->Size.y / 2 - RowSpacing / 2;
  for (const TaskItemData* task : ShownTasks()) {
    engine::GameObject* object = engine::Instantiate(TaskTemp, grid);
    TaskGridItem* row = object ? object->GetComponent<TaskGridItem>() : nullptr;
    if (!row) continue;
    object->SetName(task->TaskId);
    object->LocalPosition = {0, top - RowSpacing * static_cast<float>(_items.size()), 0};
    object->SetActive(true);
    row->Init(*task, refresh);
    _items.emplace_back(row);
  }
}

// The red point considers all tasks of a tab, including those ShownTasks leaves out, and one
// finished but unclaimed task is enough.
void TaskView::BindTab() {
  PlayerData* player = CurrentPlayer();
  for (const auto& ref : Tabs) {
    TaskTab* tab = ref.Get();
    if (!tab) continue;
    bool canReward = false;
    if (player)
      for (const std::string& id : _allTaskIds) {
        const TaskItemData& task = player->TaskData.GetTask(id);
        const TaskConfig* row = task.Config();
        if (row && row->tabType == static_cast<int32_t>(tab->TabType) && task.Finished() &&
            !task.Rewarded) {
          canReward = true;
          break;
        }
      }
    tab->BindValue(tab->TabType == _tabType, canReward);
    if (tab->TabType == ETaskTabType::Bonus && InAudit()) tab->Owner()->SetActive(false);
  }
}

// The pointers hold only until the next InitGrid, which destroys the rows.
std::vector<TaskGridItem*> TaskView::Rows() const {
  std::vector<TaskGridItem*> rows;
  for (const auto& item : _items)
    if (TaskGridItem* row = item.Get()) rows.push_back(row);
  return rows;
}

}  // namespace zorvik
