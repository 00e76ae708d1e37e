/*
 * Builds the sign-in and task pages widget by widget and registers them, with three event pages,
 * in the view catalog. Each page builder here gets a page and its panel from MakeViewPage, hangs
 * widgets on the panel, stores them in the view component's fields and returns the component's
 * owner. The sign page carries a second component, for the online rewards, on the same object.
 * Task rows are not built with the page: the view receives BuildTaskRow as a function to make them
 * with.
 */
#include "game/scenes/activity_views.h"
#include "game/scenes/event_layouts.h"
#include "game/scenes/view_layout.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/features/activities/online_process_item.h"
#include "game/features/activities/sign_view.h"
#include "game/features/activities/task_grid_item.h"
#include "game/features/activities/task_tab.h"
#include "game/features/activities/task_view.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Color ItemColor{1, 0.88f, 0.7f, 1};
constexpr engine::Color MarkerColor{1, 0.75f, 0.1f, 1};
constexpr Vec2 ButtonSize{220, 80};

// Builds one day card and fills the fields of its SignDayItem. The selection frame and the claimed
// mark are stored as objects rather than images, so each can be shown or hidden whole.
SignDayItem* MakeSignDay(GameObject* parent, int day, Vec3 position) {
  GameObject* object =
      WidgetFactory::MakeRect(parent, "Day" + std::to_string(day), {130, 160}, position);
  auto* item = object->AddComponent<SignDayItem>();
  // The frame is 16 units larger than the 130 by 160 card each way, so 8 units stick out on every
  // side.
  item->SelectBg = MakeArt(object, "SelectBg", {146, 176}, {}, "ui_frame_select")->Owner();
  item->Bg = MakeArt(object, "Bg", {130, 160}, {}, "ui_card_day");
  item->DayNum = WidgetFactory::MakeLabel(object, "DayNum", {120, 34}, {0, 61, 0}, "", 24);
  item->Icon = MakeArt(object, "Icon", {64, 64}, {0, 8, 0}, "ui_icon_reward_money");
  item->DayReward = MakeAmount(object, "DayReward", {120, 36}, {-6, -48, 0}, 24, "unit_money");
  item->Gou = MakeArt(object, "Gou", {56, 56}, {36, -10, 0}, "ui_mark_claimed")->Owner();
  return item;
}

// The button goes back through the reference parameter because OnlineProcessItem, not the reward
// item, holds it; the caller stores it in the field of the same number.
OnlineRewardItem* MakeOnlineReward(GameObject* parent, int number, engine::Button*& button,
                                   Vec3 position) {
  GameObject* object =
      WidgetFactory::MakeRect(parent, "Item" + std::to_string(number), {120, 170}, position);
  auto* item = object->AddComponent<OnlineRewardItem>();
  button =
      WidgetFactory::MakeButton(object, "OnlineBtn" + std::to_string(number), {90, 90}, {0, 20, 0});
  WithArt(button->Owner()->GetComponent<engine::Image>(), "ui_cell");
  item->Icon = MakeArt(object, "Icon", {70, 70}, {0, 20, 0}, "ui_icon_reward_money");
  item->Time = MakePanelText(object, "Time", {120, 32}, {0, 80, 0}, 22);
  item->Num = MakeAmount(object, "Num", {120, 32}, {-6, -45, 0}, 22, "unit_money");
  item->Gou = MakeArt(object, "Gou", {48, 48}, {30, 0, 0}, "ui_mark_claimed")->Owner();
  return item;
}

GameObject* BuildSignView(GameObject* parent) {
  constexpr Vec2 PanelSize{660, 1040};
  // Null until MakeViewPage sets it; the widgets below need it as their parent, so that call has
  // to come first.
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<SignView>(parent, "ui_sign", PanelSize, panel, "label_sign_title");
  GameObject* days = WidgetFactory::MakeRect(panel, "Days", {620, 360}, {0, 250, 0});
  // Four cards stand above three, both rows centred: days 1 to 4 run from x -225 to 225 and days 5
  // to 7 from -150 to 150, 150 apart.
  for (int day = 1; day <= 7; ++day) {
    bool firstRow = day <= 4;
    int column = firstRow ? day - 1 : day - 5;
    float x = firstRow ? -225 + 150.0f * static_cast<float>(column)
                       : -150 + 150.0f * static_cast<float>(column);
    view->SignDayItemList.emplace_back(MakeSignDay(days, day, {x, firstRow ? 90.0f : -90.0f, 0}));
  }
  view->SignButton =
      WidgetFactory::MakeButton(panel, "SignButton", ButtonSize, {0, 10, 0}, "label_sign");

  auto* online = view->Owner()->AddComponent<OnlineProcessItem>();
  WidgetFactory::MakeLabel(panel, "OnlineTitle", {500, 50}, {0, -90, 0}, "label_online_title", 30)
      ->SetColor(engine::Color::Black());
  constexpr float BarWidth = 560;
  auto* track = WidgetFactory::MakePicture(panel, "OnlineBar", {BarWidth, 24}, {0, -150, 0},
                                           {0.1f, 0.1f, 0.1f, 0.4f});
  online->OnlineProcess =
      WidgetFactory::MakePicture(track->Owner(), "OnlineProcess", {BarWidth, 24}, {}, MarkerColor);
  // The bar shows the share of today's play time reached, empty at the start of the day.
  online->OnlineProcess->Type = engine::Image::ImageType::Filled;
  GameObject* items = WidgetFactory::MakeRect(panel, "Online", {BarWidth, 180}, {0, -260, 0});
  // The order pairs each button with the reward item of the same index. RewardCount may not exceed
  // the four entries here, or the loop below would write past the array.
  engine::Ref<engine::Button>* buttons[] = {&online->OnlineBtn1, &online->OnlineBtn2,
                                            &online->OnlineBtn3, &online->OnlineBtn4};
  // A mark of 0.5 lands at x 0. A last mark of 1 would land at 280, and the 60 taken off puts the
  // 120-wide item's right edge exactly on the bar's end.
  for (size_t i = 0; i < OnlineProcessItem::RewardCount; ++i) {
    // Each reward stands under its mark on the bar; the last one is pulled in from the edge.
    float x = -BarWidth / 2 + OnlineProcessItem::Marks[i] * BarWidth - (i == 3 ? 60.0f : 0.0f);
    engine::Button* button = nullptr;
    online->Items.emplace_back(MakeOnlineReward(items, static_cast<int>(i) + 1, button, {x, 0, 0}));
    *buttons[i] = button;
  }
  view->OnlineButton =
      WidgetFactory::MakeButton(panel, "OnlineButton", ButtonSize, {0, -420, 0}, "label_get");
  view->CloseBtn = MakeCloseButton(panel, PanelSize);
  return view->Owner();
}

// Makes one task row with its own set of widgets. The row starts at its parent's origin, so
// whoever calls this has to place it.
GameObject* BuildTaskRow(GameObject* parent) {
  GameObject* object =
      WidgetFactory::MakePicture(parent, "TaskTemp", {620, 100}, {}, ItemColor)->Owner();
  engine::Image* icon = WidgetFactory::MakePicture(object, "RewardIcon", {64, 64}, {-260, 10, 0});
  engine::Text* rewardName = MakePanelText(object, "RewardName", {120, 30}, {-260, -35, 0}, 20);
  engine::Text* description = MakePanelText(object, "TaskDes", {300, 36}, {-40, 22, 0}, 24);
  auto* bar = WidgetFactory::MakePicture(object, "Progress", {260, 18}, {-60, -20, 0},
                                         {0.1f, 0.1f, 0.1f, 0.4f});
  auto* slider = bar->Owner()->AddComponent<engine::Slider>();
  slider->FillRect =
      WidgetFactory::MakePicture(bar->Owner(), "Fill", {260, 18}, {}, MarkerColor)->Owner();
  engine::Text* progress = MakePanelText(object, "ProgressNum", {100, 30}, {120, -20, 0}, 20);
  // The claim button, the go button and the claimed label share one spot, so just one of the three
  // can be visible at a time without overlap.
  engine::Button* get =
      WidgetFactory::MakeButton(object, "GetBtn", {130, 60}, {230, 0, 0}, "label_get");
  engine::Button* go =
      WidgetFactory::MakeButton(object, "GotoBtn", {130, 60}, {230, 0, 0}, "label_go");
  GameObject* rewarded =
      WidgetFactory::MakeLabel(object, "Rewarded", {130, 60}, {230, 0, 0}, "label_got", 26)
          ->Owner();
  // Added last, so that it sees the row's buttons when it is woken.
  auto* row = object->AddComponent<TaskGridItem>();
  row->RewardIcon = icon;
  row->RewardName = rewardName;
  row->TaskDes = description;
  row->Progress = slider;
  row->ProgressNum = progress;
  row->GetBtn = get;
  row->GotoBtn = go;
  row->Rewarded = rewarded;
  return object;
}

// The TaskTab sits on the button's own object, and the underline and the red dot are children of
// that object, so they move with it.
TaskTab* MakeTab(GameObject* panel, const std::string& name, ETaskTabType type,
                 const std::string& labelKey, Vec3 position) {
  engine::Button* button = WidgetFactory::MakeButton(panel, name, {260, 70}, position, labelKey);
  auto* tab = button->Owner()->AddComponent<TaskTab>();
  tab->TabType = type;
  tab->Button = button;
  tab->SelectedObj =
      WidgetFactory::MakePicture(button->Owner(), "SelectedObj", {260, 8}, {0, -38, 0}, MarkerColor)
          ->Owner();
  tab->CanRewardObj =
      MakeArt(button->Owner(), "CanRewardObj", {24, 24}, {120, 30, 0}, "ui_red_point")->Owner();
  return tab;
}

GameObject* BuildTaskView(GameObject* parent) {
  constexpr Vec2 PanelSize{680, 1220};
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<TaskView>(parent, "ui_task", PanelSize, panel, "label_task_title");
  view->Tabs.emplace_back(
      MakeTab(panel, "DailyTab", ETaskTabType::DailyTask, "label_task_daily", {-140, 480, 0}));
  view->Tabs.emplace_back(MakeTab(panel, "ArchivementTab", ETaskTabType::Archivement,
                                  "label_task_achievement", {140, 480, 0}));
  view->Grid = WidgetFactory::MakeRect(panel, "Grid", {640, 1000}, {0, -60, 0});
  // Rows are 100 high, so a spacing of 110 leaves 10 units between them.
  view->RowSpacing = 110;
  view->TaskTemp = BuildTaskRow;
  view->CloseBtn = MakeCloseButton(panel, PanelSize);
  return view->Owner();
}
}  // namespace

// The names ui_sign and ui_task are also passed to MakeViewPage inside their builders, so a rename
// has to change both places.
void RegisterActivityViews(ViewCatalog& catalog) {
  catalog.Register("ui_sign", BuildSignView);
  catalog.Register("ui_task", BuildTaskView);
  catalog.Register("ui_sevengoal", BuildSevenGoalView);
  catalog.Register("ui_roulette", BuildRouletteView);
  catalog.Register("ui_winPhone", BuildWinPhoneView);
}

}  // namespace zorvik
