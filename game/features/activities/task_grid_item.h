#pragma once

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/services/ui/ui_item_base.h"

namespace zorvik {

struct TaskItemData;
struct TaskConfig;

// One row of the task list: the task, its progress, and a button to claim it once finished or
// to go where it is done while it is not.
class TaskGridItem : public UIItemBase {
 public:
  engine::Ref<engine::Text> TaskDes;
  engine::Ref<engine::Text> RewardName;
  engine::Ref<engine::Text> ProgressNum;
  engine::Ref<engine::Image> RewardIcon;
  engine::Ref<engine::Slider> Progress;
  engine::Ref<engine::Button> GetBtn;
  engine::Ref<engine::Button> GotoBtn;
  engine::Ref<engine::GameObject> Rewarded;

  // `rewardAction` rebuilds the list after a claim.
  void Init(const TaskItemData& itemData, std::function<void()> rewardAction);
  void BindValue();
  void CheckBtnStates();
  void OnClickGetAward();
  void OnClickGoto();

  const std::string& TaskId() const { return _taskId; }

 private:
  // The entry is looked up by id each time: the record's task list may grow and move it.
  TaskItemData* Data() const;
  // What a paid claim records: experience, the count of claimed video-energy tasks, the mark.
  static void RewardTask(const std::string& taskId, const TaskConfig& config);

  std::string _taskId;
  const TaskConfig* _config = nullptr;
  std::function<void()> _rewardAction;
  bool _wired = false;
};

}  // namespace zorvik
