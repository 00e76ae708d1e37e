/*
 * Builds the withdrawal page and the daily benefits page and registers both in the view catalog.
 * Each page builder creates the fixed widgets, stores them in the view's fields and passes row
 * builders as functions, so list rows come into being only when those functions are called with
 * the list as parent. A row builder returns its row hidden, with the fields of its item component
 * set. Rows find their own place from the number of children in the list, so they have to be made
 * in display order.
 */
#include "game/scenes/cashout_views.h"
#include "game/scenes/empty_list_note.h"
#include "game/scenes/selected_mark.h"
#include "game/scenes/view_layout.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/features/cashout/daily_benefits_item.h"
#include "game/features/cashout/daily_benefits_view.h"
#include "game/features/cashout/with_draw_view.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Vec2 PagePanelSize{680, 1100};
constexpr engine::Color RowColor{1, 0.9f, 0.75f, 1};
constexpr Vec2 ButtonSize{220, 80};

// Entries stack downwards from the top of their list in the order they are made.
Vec3 NextRowPosition(GameObject* content, float rowHeight, float listHeight) {
  // Call this after the row has been added to the content: the row counts itself, hence the minus
  // 1. With rows of 160 in a list of 720 the first lands at 360 - 80 = 280 and the second at 120.
  // A null content gives the first row's place.
  float index = content ? static_cast<float>(content->ChildCount() - 1) : 0;
  return {0, listHeight / 2 - rowHeight / 2 - index * rowHeight, 0};
}

constexpr float BenefitRowHeight = 160;
constexpr float BenefitListHeight = 720;

GameObject* BuildDailyBenefitsItem(GameObject* grid) {
  // Built hidden so the entry wires its fields when it is first shown.
  GameObject* row =
      WidgetFactory::MakeImage(grid, "ItemObj", {620, BenefitRowHeight - 10}, {}, RowColor)
          ->Owner();
  row->SetActive(false);
  auto* item = row->AddComponent<DailyBenefitsItem>();
  item->priceText = MakePanelText(row, "priceText", {200, 50}, {-200, 40, 0}, 32);
  item->showProgressText = MakePanelText(row, "showProgressText", {400, 40}, {-60, -10, 0}, 22);
  item->progressSlider = MakeBar(row, "progressSlider", {400, 24}, {-60, -50, 0});
  item->withDrawBtn =
      WidgetFactory::MakeButton(row, "withDrawBtn", {160, 70}, {220, 0, 0}, "label_withdraw");
  // Shares the place of the withdraw button and starts hidden, so the two do not overlap on a new
  // entry.
  GameObject* rewarded =
      WidgetFactory::MakeLabel(row, "Rewarded", {160, 70}, {220, 0, 0}, "label_got", 28)->Owner();
  rewarded->SetActive(false);
  item->Rewarded = rewarded;
  row->LocalPosition = NextRowPosition(grid, BenefitRowHeight, BenefitListHeight);
  return row;
}

GameObject* BuildDailyBenefitsView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<DailyBenefitsView>(parent, "ui_withDrawVideo", PagePanelSize, panel,
                                               "label_dailybenefit_title");
  view->achieveTiliBtn = WidgetFactory::MakeButton(panel, "achieveTiliBtn", {280, 90},
                                                   {-160, 380, 0}, "label_dailybenefit_energy");
  view->watchAdsBtn = WidgetFactory::MakeButton(panel, "watchAdsBtn", {280, 90}, {160, 380, 0},
                                                "label_dailybenefit_video");
  // The list gets the same height that NextRowPosition is given for its rows; if the two differed,
  // the first row would not start at the top.
  view->Scroll = MakeList(panel, "Scroll", "Grid", {640, BenefitListHeight}, {0, -60, 0});
  view->Grid = view->Scroll->Content;
  view->ItemObj = BuildDailyBenefitsItem;
  view->closeBtn = MakeCloseButton(panel, PagePanelSize, "closeBtn");
  return view->Owner();
}

constexpr float LadderRowWidth = 150;
constexpr float LadderWidth = 620;
// Each row's background is drawn 10 units shorter than this pitch, which leaves the gap between
// rows. A list of 270 takes two such rows, centred at 70 and -60.
constexpr float NewPlayerRowHeight = 130;
constexpr float NewPlayerListHeight = 270;
constexpr float RecordRowHeight = 70;
constexpr float RecordListHeight = 800;

GameObject* BuildWithDrawToggle(GameObject* content) {
  // Taken before the button is made, so it needs no minus 1 as in NextRowPosition. Buttons fill
  // rows of four: index 5 is column 1 of the second row, at x -310 + 75 + 150 = -85 and y -100.
  float index = static_cast<float>(content ? content->ChildCount() : 0);
  auto* button = WidgetFactory::MakeButton(
      content, "WithDrawToggle", {LadderRowWidth - 10, 90},
      {-LadderWidth / 2 + LadderRowWidth / 2 + (static_cast<int>(index) % 4) * LadderRowWidth,
       -(static_cast<int>(index) / 4) * 100.0f, 0});
  GameObject* row = button->Owner();
  // Hidden before the components below are added, so their fields are set by the time the row is
  // first shown.
  row->SetActive(false);
  auto* toggle = row->AddComponent<WithDrawToggle>();
  toggle->Button = button;
  toggle->Amount = MakePanelText(row, "Amount", {LadderRowWidth - 20, 50}, {}, 30);
  // Lets taps on the number through to the button beneath it.
  toggle->Amount->RaycastTarget = false;
  GameObject* mark =
      MakeArt(row, "Selected", {LadderRowWidth + 6, 104}, {0, -2, 0}, "ui_frame_select")->Owner();
  // A child of the frame, so hiding or showing the frame takes the tick with it.
  MakeArt(mark, "Tick", {40, 40}, {LadderRowWidth / 2 - 10, 36, 0}, "ui_mark_claimed");
  mark->SetActive(false);
  auto* watcher = row->AddComponent<SelectedMark>();
  watcher->Toggle = toggle;
  watcher->Mark = mark;
  return row;
}

GameObject* BuildWithDrawNewPlayerItem(GameObject* content) {
  GameObject* row = WidgetFactory::MakeImage(content, "WithDrawNewPlyaerObject",
                                             {620, NewPlayerRowHeight - 10}, {}, RowColor)
                        ->Owner();
  row->SetActive(false);
  auto* item = row->AddComponent<WithDrawNewPlayerItem>();
  item->RewardName = MakePanelText(row, "RewardName", {160, 50}, {-220, 25, 0}, 32);
  item->Desc = MakePanelText(row, "Desc", {280, 40}, {20, 25, 0}, 18);
  // The percentage stands after the bar, clear of it and of the button.
  item->Progress = MakeBar(row, "Progress", {300, 22}, {-70, -25, 0});
  // The bar ends at x 80, this text spans 86 to 162 and the button starts at 165, so widening one
  // means moving the others.
  item->ValueText = MakePanelText(row, "ValueText", {76, 30}, {124, -25, 0}, 20);
  item->WithDrawBtn =
      WidgetFactory::MakeButton(row, "WithDrawBtn", {130, 70}, {230, 0, 0}, "label_withdraw");
  // Has the same size and place as WithDrawBtn, so a move of one has to be made to both.
  item->LockedObj = MakeArt(row, "LockedObj", {130, 70}, {230, 0, 0}, "ui_btn_locked")->Owner();
  WidgetFactory::MakeLabel(item->LockedObj.Get(), "Text", {90, 60}, {16, 0, 0}, "label_locked", 22);
  row->LocalPosition = NextRowPosition(content, NewPlayerRowHeight, NewPlayerListHeight);
  return row;
}

GameObject* BuildRedRecordItem(GameObject* content) {
  GameObject* row =
      WidgetFactory::MakePicture(content, "RecordItem", {600, RecordRowHeight - 6}, {}, RowColor)
          ->Owner();
  row->SetActive(false);
  auto* item = row->AddComponent<RedRecordItem>();
  item->Type = MakePanelText(row, "Type", {200, 40}, {-190, 0, 0}, 24);
  item->Time = MakePanelText(row, "Time", {240, 40}, {30, 0, 0}, 20);
  item->Money = MakePanelText(row, "Money", {140, 40}, {220, 0, 0}, 24);
  // The first row lands at 400 - 35 = 365 and each next one 70 lower, so eleven rows fit in the
  // 800 units.
  row->LocalPosition = NextRowPosition(content, RecordRowHeight, RecordListHeight);
  return row;
}

// A panel over the page with its own close button.
GameObject* MakeOverlay(GameObject* panel, const std::string& name, const std::string& titleKey) {
  // The overlay leaves 10 units of the 680 by 1100 panel uncovered on each side. It is returned
  // hidden, and the caller adds its contents and close button.
  GameObject* overlay =
      WidgetFactory::MakeImage(panel, name, {660, 1080}, {}, ViewPanelColor)->Owner();
  WidgetFactory::MakeLabel(overlay, "Title", {600, 60}, {0, 480, 0}, titleKey, 34);
  overlay->SetActive(false);
  return overlay;
}

GameObject* BuildWithDrawView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view =
      MakeViewPage<WithDrawView>(parent, "ui_withdraw", PagePanelSize, panel, "label_withdraw");
  MakeArt(panel, "MoneyIcon", {56, 56}, {118, 424, 0}, "ui_icon_coin");
  view->CurrentMoney = MakeAmount(panel, "CurrentMoney", {400, 60}, {0, 420, 0}, 44, "unit_money");
  view->CurrentMoney1 = MakePanelText(panel, "CurrentMoney1", {400, 40}, {0, 370, 0}, 26);
  view->GoToMoneyRecordButton = WidgetFactory::MakeButton(panel, "GoToMoneyRecordButton", {180, 60},
                                                          {-220, 300, 0}, "label_money_record");
  view->GoToNoticeButton = WidgetFactory::MakeButton(panel, "GoToNoticeButton", {180, 60},
                                                     {220, 300, 0}, "label_withdraw_rule");

  WidgetFactory::MakeLabel(panel, "NewPlayerTitle", {600, 40}, {0, 240, 0}, "label_new_player", 28);
  view->NewPlayerContent =
      WidgetFactory::MakeRect(panel, "NewPlayerContent", {620, NewPlayerListHeight}, {0, 90, 0});
  view->Content = WidgetFactory::MakeRect(panel, "Content", {LadderWidth, 300}, {0, -120, 0});

  GameObject* extra =
      WidgetFactory::MakeImage(panel, "ExtraObj", {620, 200}, {0, -330, 0}, RowColor)->Owner();
  view->ExtraObj = extra;
  view->ExtraTitle = MakePanelText(extra, "ExtraTitle", {580, 40}, {0, 60, 0}, 26);
  view->ExtraDes = MakePanelText(extra, "ExtraDes", {580, 40}, {0, 10, 0}, 22);
  // The sign, level and video buttons share one spot, so only one of them can be shown at a time
  // without overlap.
  view->SignBtn = WidgetFactory::MakeButton(extra, "SignBtn", {180, 60}, {0, -55, 0}, "label_sign");
  view->LevelUpBtn =
      WidgetFactory::MakeButton(extra, "LevelUpBtn", {180, 60}, {0, -55, 0}, "label_go");
  view->PlayVideoBtn =
      WidgetFactory::MakeButton(extra, "PlayVideoBtn", {180, 60}, {0, -55, 0}, "label_go");
  extra->SetActive(false);

  view->GetMoneyBtn =
      WidgetFactory::MakeButton(panel, "GetMoneyBtn", {300, 90}, {0, -480, 0}, "label_withdraw");

  GameObject* explain = MakeOverlay(panel, "ExplainViewObj", "label_withdraw_rule");
  WidgetFactory::MakeLabel(explain, "Rules", {600, 600}, {0, 100, 0}, "label_withdraw_rule_desc",
                           24)
      ->SetColor(engine::Color::Black());
  view->ExplainCloseBtn = WidgetFactory::MakeButton(explain, "ExplainCloseBtn", ButtonSize,
                                                    {0, -440, 0}, "label_close");
  view->ExplainViewObj = explain;

  GameObject* record = MakeOverlay(panel, "Record", "label_money_record");
  view->RecordContent =
      WidgetFactory::MakeRect(record, "RecordContent", {600, RecordListHeight}, {0, 20, 0});
  engine::Text* none =
      WidgetFactory::MakeLabel(record, "NoRecord", {560, 120}, {0, 200, 0}, "label_no_record", 28);
  none->SetColor({0.45f, 0.4f, 0.5f, 1});
  // MakeOverlay left the record panel hidden, so Content and Note are set before this component is
  // first shown. The list and the label both have to exist by now.
  auto* note = record->AddComponent<EmptyListNote>();
  note->Content = view->RecordContent;
  note->Note = none->Owner();
  view->RecordCloseBtn =
      WidgetFactory::MakeButton(record, "RecordCloseBtn", ButtonSize, {0, -440, 0}, "label_close");
  view->Record = record;

  // These are functions, not objects: each call builds a fresh row under the content it is given.
  view->WithDrawToggleObj = BuildWithDrawToggle;
  view->WithDrawNewPlyaerObject = BuildWithDrawNewPlayerItem;
  view->RecordItem = BuildRedRecordItem;
  view->CloseButton = MakeCloseButton(panel, PagePanelSize, "CloseButton");
  return view->Owner();
}
}  // namespace

// The name ui_withDrawVideo belongs to the daily benefits page, not to the withdrawal page. Both
// names are repeated in the builders' MakeViewPage calls.
void RegisterCashOutViews(ViewCatalog& catalog) {
  catalog.Register("ui_withdraw", BuildWithDrawView);
  catalog.Register("ui_withDrawVideo", BuildDailyBenefitsView);
}

}  // namespace zorvik
