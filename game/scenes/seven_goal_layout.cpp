#include "engine/ui/scroll_rect.h"
#include "game/features/activities/seven_goal_view.h"
#include "game/scenes/event_layouts.h"
#include "game/scenes/view_layout.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace event_layout;

constexpr engine::Color TabOnColor{1, 0.62f, 0.2f, 1};
constexpr engine::Color ArrowColor{0.45f, 0.27f, 0.12f, 0.85f};

// A chevron at one end of the day bar, over the edge of the last tab in view: more days lie
// that way. It catches no touch, so the bar still scrolls under it.
GameObject* BuildMoreDaysArrow(GameObject* days, const std::string& name, int side) {
  constexpr Vec2 Size{34, 64};
  float x = static_cast<float>(side) * (days->Size.x / 2 - Size.x / 2);
  engine::Image* badge = WidgetFactory::MakeImage(days, name, Size, {x, 0, 0}, ArrowColor);
  badge->RaycastTarget = false;
  engine::Text* chevron =
      WidgetFactory::MakeLabel(badge->Owner(), "Arrow", Size, {0, 3, 0}, "", 40);
  chevron->SetText(side < 0 ? "‹" : "›");
  badge->Owner()->SetActive(false);
  return badge->Owner();
}

GameObject* BuildGoalItem(GameObject* parent) {
  GameObject* object =
      WidgetFactory::MakePicture(parent, "SevenGoalItem", {620, 120}, {}, CardColor)->Owner();
  engine::Image* icon = MakeSprite(object, "ItemImage", "", {84, 84}, {-255, 0, 0});
  engine::Text* progressText = MakePanelText(object, "ProgressText", {300, 34}, {-50, 32, 0}, 22);
  progressText->Align = engine::Text::Alignment::Left;
  engine::Slider* slider = MakeBar(object, "ProgressSlider", {280, 16}, {-60, 0, 0});
  engine::Text* score = MakePanelText(object, "Desc", {130, 30}, {-125, -34, 0}, 20);
  score->Align = engine::Text::Alignment::Left;
  MakeSprite(object, "Coin", "ui_icon_reward_money", {30, 30}, {-30, -34, 0});
  engine::Text* money = MakePanelText(object, "MoneyDesc", {150, 30}, {62, -34, 0}, 20);
  money->Align = engine::Text::Alignment::Left;
  engine::Button* go =
      WidgetFactory::MakeButton(object, "GotoButton", {150, 64}, {205, 0, 0}, "label_go");
  engine::Button* get =
      WidgetFactory::MakeButton(object, "GetButton", {150, 64}, {205, 0, 0}, "label_get");
  GameObject* got = MakeSprite(object, "Got", "ui_mark_claimed", {96, 96}, {205, 0, 0})->Owner();
  auto* item = object->AddComponent<SevenGoalItem>();
  item->ItemImage = icon;
  item->ProgressText = progressText;
  item->ProgressSlider = slider;
  item->Desc = score;
  item->MoneyDesc = money;
  item->GotoButton = go;
  item->GetButton = get;
  item->Got = got;
  return object;
}

GameObject* BuildDayTab(GameObject* parent) {
  GameObject* object = WidgetFactory::MakeRect(parent, "DayItem", {112, 84});
  engine::Button* button = WidgetFactory::MakeButton(object, "Button", {112, 84}, {});
  UseSprite(button->Owner()->GetComponent<engine::Image>(), "ui_sevengoal_tab_off");
  GameObject* unclick =
      MakeSprite(button->Owner(), "UnClickObj", "ui_sevengoal_tab_off", {112, 84})->Owner();
  engine::Text* text2 = MakePanelText(unclick, "DayText2", {104, 40}, {0, 4, 0}, 24);
  GameObject* click =
      MakeSprite(button->Owner(), "ClickObj", "ui_sevengoal_tab_on", {112, 84})->Owner();
  engine::Text* text1 = WidgetFactory::MakeLabel(click, "DayText1", {104, 40}, {0, 4, 0}, "", 26);
  GameObject* locked =
      MakeSprite(button->Owner(), "Locked", "ui_mark_locked", {30, 30}, {38, -24, 0})->Owner();
  GameObject* red =
      MakeArt(button->Owner(), "RedPoint", {22, 22}, {46, 32, 0}, "ui_red_point")->Owner();
  auto* tab = object->AddComponent<DayItem>();
  tab->Button = button;
  tab->UnClickObj = unclick;
  tab->ClickObj = click;
  tab->DayText1 = text1;
  tab->DayText2 = text2;
  tab->Locked = locked;
  tab->RedPoint = red;
  return object;
}

}  // namespace

GameObject* BuildSevenGoalView(GameObject* parent) {
  constexpr Vec2 PanelSize{680, 1180};
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<SevenGoalView>(parent, "ui_sevengoal", PanelSize, panel,
                                           "label_sevengoal_title");

  GameObject* header =
      WidgetFactory::MakePicture(panel, "Header", {640, 190}, {0, 380, 0}, CardColor)->Owner();
  MakeSprite(header, "Cash", "ui_icon_reward_yuan", {84, 84}, {-255, 30, 0});
  view->Rmb1 = MakePanelText(header, "Rmb1", {150, 50}, {-150, 36, 0}, 40);
  MakePanelText(header, "DrawHint", {300, 30}, {-40, -10, 0}, 20)
      ->SetText(LocalizationManager::GetStringOf("label_seven_draw_hint"));
  view->Progress1 = MakeBar(header, "Progress1", {380, 20}, {-70, -44, 0});
  view->ProgressText1 = MakePanelText(header, "ProgressText1", {380, 30}, {-70, -74, 0}, 20);
  view->DrawButton =
      WidgetFactory::MakeButton(header, "DrawButton", {150, 70}, {220, 10, 0}, "label_withdraw");

  engine::Text* countDownLabel =
      MakePanelText(panel, "CountDownLabel", {200, 34}, {-100, 262, 0}, 22);
  countDownLabel->SetText(LocalizationManager::GetStringOf("label_seven_countdown"));
  countDownLabel->Align = engine::Text::Alignment::Right;
  view->CountDownText = MakePanelText(panel, "CountDownText", {200, 34}, {100, 262, 0}, 22);
  view->CountDownText->Align = engine::Text::Alignment::Left;

  // The day bar shows five tabs; the view moves it left on the late days.
  // The player may also drag it; it is as wide as both of its places need.
  GameObject* days = WidgetFactory::MakeRect(panel, "Days", {640, 96}, {0, 190, 0});
  auto* dayScroll = days->AddComponent<engine::ScrollRect>();
  dayScroll->Vertical = false;
  dayScroll->Horizontal = true;
  constexpr float DayBarWidth = 640 + SevenGoalView::LateDaysShift;
  GameObject* dayBar = WidgetFactory::MakeRect(days, "DayTransform", {DayBarWidth, 96},
                                               {SevenGoalView::LateDaysShift / 2, 0, 0});
  dayScroll->Content = dayBar;
  view->DayTransform = dayBar;
  view->DayScroll = dayScroll;
  view->MoreDaysLeft = BuildMoreDaysArrow(days, "MoreDaysLeft", -1);
  view->MoreDaysRight = BuildMoreDaysArrow(days, "MoreDaysRight", 1);
  view->DaySpacing = 120;
  view->DayItemTemp = BuildDayTab;

  GameObject* list = WidgetFactory::MakeRect(panel, "List", {640, 680}, {0, -210, 0});
  auto* scroll = list->AddComponent<engine::ScrollRect>();
  GameObject* content = WidgetFactory::MakeRect(list, "RectTransform", {640, 680});
  scroll->Content = content;
  view->RectTransform = content;
  view->ItemTransform = WidgetFactory::MakeRect(content, "ItemTransform", {640, 680});
  view->ItemSpacing = 134;
  view->SevenGoalItemTemp = BuildGoalItem;

  view->CloseButton = MakeCloseButton(panel, PanelSize, "CloseButton");
  return view->Owner();
}

}  // namespace zorvik
