#include <string>

#include "engine/ui/scroll_rect.h"
#include "game/features/activities/win_phone_view.h"
#include "game/scenes/event_layouts.h"
#include "game/scenes/view_layout.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace event_layout;

// The page reaches down to just above the banner advert, so the sign button under the
// fifteen days is whole when the view opens.
constexpr float ViewportHeight = 930;
constexpr float ViewportY = -65;
// Taller than the viewport by the scroll that brings the turntable into view.
constexpr float ContentHeight = ViewportHeight + WinPhoneView::TurntableScrollY;
constexpr int SignDays = 15;

engine::Text* Caption(GameObject* parent, const std::string& name, const char* key, Vec2 size,
                      Vec3 position, int fontSize) {
  engine::Text* text = MakePanelText(parent, name, size, position, fontSize);
  text->SetText(LocalizationManager::GetStringOf(key));
  return text;
}

// One prize card: the prize, its chips towards 100 and its buttons.
void MakePrize(GameObject* content, const std::string& name, float x, const char* sprite,
               const char* chipKey, engine::Ref<engine::Text>& prizeName,
               engine::Ref<engine::Slider>& bar, engine::Ref<engine::Text>& count) {
  GameObject* card = WidgetFactory::MakePicture(content, name, {300, 380},
                                                {x, ContentHeight / 2 - 200, 0}, CardColor)
                         ->Owner();
  MakeSprite(card, "Prize", sprite, {150, 170}, {0, 88, 0});
  prizeName = MakePanelText(card, "Name", {280, 36}, {0, -14, 0}, 26);
  Caption(card, "ChipLabel", chipKey, {150, 30}, {-60, -52, 0}, 20);
  count = MakePanelText(card, "Count", {110, 30}, {85, -52, 0}, 20);
  bar = MakeBar(card, "Bar", {260, 18}, {0, -80, 0});
}

WinPhoneTurnTableItem* MakeSlot(GameObject* turntable, int index, Vec3 position) {
  GameObject* object = MakeSprite(turntable, "Slot" + std::to_string(index), "ui_winphone_slot",
                                  {140, 140}, position)
                           ->Owner();
  auto* item = object->AddComponent<WinPhoneTurnTableItem>();
  item->Icon = MakeArt(object, "Icon", {84, 84}, {0, 12, 0}, "ui_icon_reward_chip");
  item->ReardName = MakePanelText(object, "ReardName", {120, 30}, {0, -46, 0}, 22);
  GameObject* lit = MakeSprite(object, "Occlude", "ui_winphone_slot_lit", {150, 150})->Owner();
  lit->SetActive(false);
  item->Occlude = lit;
  return item;
}

WinPhoneDayItem* MakeSignDay(GameObject* parent, int index, Vec3 position) {
  GameObject* object =
      MakeSprite(parent, "Day" + std::to_string(index + 1), "ui_winphone_day", {112, 112}, position)
          ->Owner();
  auto* item = object->AddComponent<WinPhoneDayItem>();
  item->Day = MakePanelText(object, "Day", {104, 28}, {0, 36, 0}, 20);
  MakeSprite(object, "Chip", "ui_icon_reward_chip", {44, 44}, {0, 2, 0});
  item->RewardName = MakePanelText(object, "RewardName", {104, 28}, {0, -36, 0}, 18);
  GameObject* mark = MakeSprite(object, "Signed", "ui_mark_claimed", {60, 60}, {0, 2, 0})->Owner();
  mark->SetActive(false);
  item->Signed = mark;
  return item;
}
}  // namespace

GameObject* BuildWinPhoneView(GameObject* parent) {
  constexpr Vec2 PanelSize{680, 1220};
  GameObject* panel = nullptr;
  auto* view =
      MakeViewPage<WinPhoneView>(parent, "ui_winPhone", PanelSize, panel, "label_winphone_title");
  view->tipsBtn = WidgetFactory::MakeButton(panel, "tipsBtn", {100, 56},
                                            {-PanelSize.x / 2 + 70, PanelSize.y / 2 - 42, 0},
                                            "label_winphone_rules");

  // The marquee: one notice line in view, the lines moving up through it.
  GameObject* strip = WidgetFactory::MakePicture(panel, "MarqueeStrip", {620, 44}, {0, 490, 0},
                                                 {0.25f, 0.1f, 0.05f, 0.75f})
                          ->Owner();
  MakeSprite(strip, "Horn", "ui_winphone_horn", {36, 36}, {-285, 0, 0});
  GameObject* window = WidgetFactory::MakeRect(strip, "MarqueeWindow", {560, 32}, {20, 0, 0});
  auto* clip = window->AddComponent<engine::ScrollRect>();
  clip->Vertical = false;
  float linesHeight = WinPhoneView::NoticeLineHeight * 17;
  engine::Text* marquee = WidgetFactory::MakeLabel(window, "Marquee", {560, linesHeight},
                                                   {0, 16 - linesHeight / 2, 0}, "", 20);
  marquee->Align = engine::Text::Alignment::Left;
  // The whole text is kept for the record; its lines are drawn one by one by the view.
  marquee->SetColor({1, 1, 1, 0});
  view->Marquee = marquee;
  view->MarqueeeSpeed = 20;

  GameObject* viewport =
      WidgetFactory::MakeRect(panel, "Page", {640, ViewportHeight}, {0, ViewportY, 0});
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  GameObject* content = WidgetFactory::MakeRect(viewport, "ScrollView", {640, ContentHeight});
  scroll->Content = content;
  view->ScrollView = content;

  MakePrize(content, "PhoneCard", -160, "ui_winphone_prize_phone", "label_phone_chip",
            view->PhoneName, view->PhoneChipSlider, view->PhoneChipCount);
  MakePrize(content, "RedPocketCard", 160, "ui_winphone_prize_redpocket", "label_rmb_chip",
            view->RedPocketName, view->RMBChipSlider, view->RMBChipCount);
  GameObject* phoneCard = content->Find("PhoneCard");
  GameObject* moneyCard = content->Find("RedPocketCard");
  view->ExchangePhone = WidgetFactory::MakeButton(phoneCard, "ExchangePhone", {120, 56},
                                                  {-66, -142, 0}, "label_exchange");
  view->Address =
      WidgetFactory::MakeButton(phoneCard, "Address", {120, 56}, {66, -142, 0}, "label_address");
  view->ExchangeRMB = WidgetFactory::MakeButton(moneyCard, "ExchangeRMB", {160, 56}, {0, -142, 0},
                                                "label_exchange");

  float signTop = ContentHeight / 2 - 440;
  Caption(content, "SignTitle", "label_winphone_sign_title", {600, 36}, {0, signTop, 0}, 26);
  GameObject* signDays =
      WidgetFactory::MakeRect(content, "SignDays", {620, 370}, {0, signTop - 205, 0});
  for (int i = 0; i < SignDays; ++i) {
    float x = -240 + 120.0f * static_cast<float>(i % 5);
    float y = 122 - 122.0f * static_cast<float>(i / 5);
    view->SignDayItems.emplace_back(MakeSignDay(signDays, i, {x, y, 0}));
  }
  view->signBtn = WidgetFactory::MakeButton(content, "signBtn", {260, 76}, {0, signTop - 430, 0},
                                            "label_winphone_sign");

  float turnTop = signTop - 505;
  view->TurntableTitle = MakePanelText(content, "TurntableTitle", {620, 34}, {0, turnTop, 0}, 22);
  view->TurnCount = MakePanelText(content, "TurnCount", {400, 34}, {0, turnTop - 36, 0}, 24);
  GameObject* turntable =
      WidgetFactory::MakePicture(content, "Turntable", {460, 460}, {0, turnTop - 280, 0}, CardColor)
          ->Owner();
  // Slots go round clockwise from the top left corner.
  const Vec3 places[] = {{-155, 155, 0}, {0, 155, 0},  {155, 155, 0},   {155, 0, 0},
                         {155, -155, 0}, {0, -155, 0}, {-155, -155, 0}, {-155, 0, 0}};
  for (int i = 0; i < 8; ++i) view->TurnTableItems.emplace_back(MakeSlot(turntable, i, places[i]));
  engine::Button* turn =
      WidgetFactory::MakeButton(turntable, "TurnBtn", {140, 140}, {}, "label_winphone_turn");
  UseSprite(turn->Owner()->GetComponent<engine::Image>(), "ui_winphone_turn");
  view->TurnBtn = turn;

  GameObject* closed = WidgetFactory::MakeImage(panel, "ClosedObj", {640, ViewportHeight},
                                                {0, ViewportY, 0}, CardColor)
                           ->Owner();
  MakeSprite(closed, "Prize", "ui_winphone_prize_phone", {210, 238}, {0, 120, 0});
  Caption(closed, "ClosedText", "label_winphone_closed", {560, 50}, {0, -60, 0}, 30);
  closed->SetActive(false);
  view->ClosedObj = closed;

  GameObject* tips =
      WidgetFactory::MakeImage(panel, "tips", {620, 470}, {0, 0, 0}, {1, 0.97f, 0.9f, 1})->Owner();
  // Sized to the rules' few lines, so they do not float in an empty panel.
  view->tipsDesc = MakePanelText(tips, "tipsDesc", {560, 300}, {0, 55, 0}, 24);
  view->tipsDesc->Align = engine::Text::Alignment::Left;
  view->tipsCloseBtn =
      WidgetFactory::MakeButton(tips, "tipsCloseBtn", {200, 72}, {0, -165, 0}, "label_sure");
  tips->SetActive(false);
  view->tips = tips;

  view->Close = MakeCloseButton(panel, PanelSize, "Close");
  view->Mask = MakeBlocker(view->Owner(), "Mask");
  return view->Owner();
}

}  // namespace zorvik
