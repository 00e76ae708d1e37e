/*
 * Shows one task row and handles its claim and go buttons. Init keeps the task's id, its config
 * and the refresh action, and later reads find the task in the current player record by that id. A
 * claim is checked against the record, then opens the money pop-up with a completion that works
 * without the row, and finally runs the refresh action. What the claim changes in the record is
 * written by RewardTask, from that completion.
 */
#include "game/features/activities/task_grid_item.h"

#include <algorithm>

#include "game/features/grid/current_player.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/activities/task_item_data.h"
#include "game/rules/common/notices.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/task_tbl.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

// The config is kept as a pointer and also captured by the claim's completion, so it must outlive
// both the row and the pop-up.
void TaskGridItem::Init(const TaskItemData& itemData, std::function<void()> rewardAction) {
  _taskId = itemData.TaskId;
  _config = itemData.Config();
  _rewardAction = std::move(rewardAction);
  // Init may run again on the same row, and the listeners must not be added twice.
  if (!_wired) {
    _wired = true;
    engine::Ref<TaskGridItem> self(this);
    if (GetBtn)
      GetBtn->OnClick.AddListener([self] {
        if (TaskGridItem* item = self.Get()) item->OnClickGetAward();
      });
    if (GotoBtn)
      GotoBtn->OnClick.AddListener([self] {
        if (TaskGridItem* item = self.Get()) item->OnClickGoto();
      });
  }
  BindValue();
}

// Gives null without a player, an id or a matching entry. Use the pointer at once and do not keep
// it.
TaskItemData* TaskGridItem::Data() const {
  PlayerData* player = CurrentPlayer();
  if (!player || _taskId.empty()) return nullptr;
  auto& tasks = player->TaskData.Tasks;
  auto found = std::find_if(tasks.begin(), tasks.end(),
                            [this](const TaskItemData& task) { return task.TaskId == _taskId; });
  return found == tasks.end() ? nullptr : &*found;
}

void TaskGridItem::BindValue() {
  const TaskItemData* data = Data();
  if (!data || !_config) return;
  if (RewardName) RewardName->SetText(_config->rewardName);
  if (TaskDes) TaskDes->SetText(_config->desc);
  // The bar shows a share: 2 of 4 gives 0.5. A needed count of zero or less shows it full and
  // avoids the division.
  if (Progress)
    Progress->SetValue(_config->needCount > 0 ? static_cast<float>(data->Count) /
                                                    static_cast<float>(_config->needCount)
                                              : 1.0f);
  if (ProgressNum)
    ProgressNum->SetText(LocalizationManager::GetStringFormatOf(
        "task_progress", {Utils::GetString(static_cast<float>(data->Count)),
                          Utils::GetString(static_cast<float>(_config->needCount))}));
  if (engine::Image* icon = RewardIcon.Get()) {
    AtlasManager* atlas = AtlasManager::Instance();
    icon->SetSprite(atlas ? atlas->GetSprite(_config->rewardIcon) : nullptr);
  }
  CheckBtnStates();
}

// The three conditions exclude each other: a claimed task shows the mark, a finished one the claim
// button, and any other the go button.
void TaskGridItem::CheckBtnStates() {
  const TaskItemData* data = Data();
  if (!data) return;
  SetShown(Rewarded, data->Rewarded);
  SetShown(GetBtn, !data->Rewarded && data->Finished());
  SetShown(GotoBtn, !data->Rewarded && !data->Finished());
}

void TaskGridItem::OnClickGetAward() {
  const TaskItemData* data = Data();
  if (!data || !_config) return;
  // The record is tested again at the click, since it may have changed after the buttons were last
  // set.
  if (data->Count < _config->needCount) {
    ShowNotice(LocalizationManager::GetStringOf("task_cannotreward"));
    return;
  }
  if (data->Rewarded) {
    ShowNotice(LocalizationManager::GetStringOf("task_rewarded"));
    return;
  }
  if (_config->rewardType == static_cast<int32_t>(ETaskRewardType::Money)) {
    // The list is rebuilt at once and again when the pop-up closes, so the completion must
    // not need this row.
    GetMoneyView::Action completion = [taskId = _taskId, config = _config] {
      RewardTask(taskId, *config);
    };
    ShowView("ui_getmoney", {_config->rewardCount, EGetMoneyType::Task, GetMoneyView::Action{},
                             completion, completion});
  }
  // Must stay last: the action given by TaskView destroys and rebuilds the rows, this one
  // included.
  if (_rewardAction) _rewardAction();
}

void TaskGridItem::RewardTask(const std::string& taskId, const TaskConfig& config) {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  player->AddExp(ELevelUpExpType::Task);
  // Only a task of type 1 also counts towards the DailyTask kind, so claiming one can advance
  // another task.
  if (config.taskType == 1) player->TaskData.AddTaskCount(ETaskType::DailyTask, 1);
  // Looked up after the count was added and used at once, because a growing task list could leave
  // an older reference dangling.
  player->TaskData.GetTask(taskId).Rewarded = true;
  // The pop-up runs this inside its payment's save: the mark is stored with the money.
  SaveCurrentPlayer();
}

void TaskGridItem::OnClickGoto() {
  if (!_config) return;
  // A task that names no window is done on the home screen, so the click returns there.
  if (_config->window.empty()) {
    if (UIManager* ui = UIManager::Instance()) ui->ReturnHome();
    return;
  }
  ShowView(_config->window);
}

}  // namespace zorvik
