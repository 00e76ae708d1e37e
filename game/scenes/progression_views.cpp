/*
 * Builds the five progression pages and registers a builder for each under its view id. A builder
 * calls MakeViewPage, which returns the view component and sets the panel pointer, then adds
 * widgets to that panel, stores those that change in the view's fields and returns the view's
 * object. Player data is not read here, so the values are left for the views to write. Level
 * reward rows are built at once, one per table row, while the bonus and handbook views receive a
 * function that makes a row.
 */
#include "game/scenes/progression_views.h"

#include <algorithm>
#include <string>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/features/progression/bonus_view.h"
#include "game/features/progression/hand_book_view.h"
#include "game/features/progression/level_up_reward_view.h"
#include "game/features/progression/pig_view.h"
#include "game/features/progression/user_center_view.h"
#include "game/scenes/view_layout.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// RowColor backs the rows and boxes of several pages. TrackColor and FillColor serve the
// experience bar that the user centre assembles itself; the other bars come from MakeBar.
constexpr engine::Color RowColor{1, 0.9f, 0.75f, 1};
constexpr engine::Color TrackColor{0.1f, 0.1f, 0.1f, 0.5f};
constexpr engine::Color FillColor{1, 0.8f, 0.2f, 1};
constexpr engine::Color CaptionColor{0.45f, 0.3f, 0.2f, 1};

// A picture from the interface atlas, leaving the pointer to what lies below it.
engine::Image* MakeSprite(GameObject* parent, const std::string& name, const std::string& sprite,
                          Vec2 size, Vec3 position) {
  engine::Image* image = WidgetFactory::MakePicture(parent, name, size, position);
  // The sprite is looked up once, while the page is built. Without an atlas manager the image is
  // still created and placed, so callers can go on using it, but it gets no picture.
  if (AtlasManager* atlas = AtlasManager::Instance()) image->SetSprite(atlas->GetSprite(sprite));
  return image;
}

// A fixed label that says what the number beside it is.
engine::Text* MakeCaption(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                          const std::string& key, int fontSize,
                          engine::Text::Alignment align = engine::Text::Alignment::Center) {
  engine::Text* text = WidgetFactory::MakeLabel(parent, name, size, position, key, fontSize);
  text->SetColor(CaptionColor);
  text->Align = align;
  return text;
}

engine::Text* MakeValue(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                        int fontSize,
                        engine::Text::Alignment align = engine::Text::Alignment::Center) {
  // MakePanelText takes neither text nor key, so the content has to be written by the view that
  // holds the label.
  engine::Text* text = MakePanelText(parent, name, size, position, fontSize);
  text->Align = align;
  return text;
}

// ---- ui_levelupreward

constexpr float RewardRowHeight = 130;

// Builds the row for an index counted from 0, measured down from the content's upper edge. The
// content must have its final height before the call: at 900, rows 0, 1 and 2 are centred at 385,
// 255 and 125. A row is 12 units shorter than its pitch of 130, which makes the gap.
LevelUpRewardItem* MakeRewardItem(GameObject* content, size_t index) {
  GameObject* row =
      WidgetFactory::MakeImage(
          content, "Item" + std::to_string(index + 1), {600, RewardRowHeight - 12},
          {0,
           content->Size.y / 2 - RewardRowHeight / 2 - RewardRowHeight * static_cast<float>(index),
           0},
          RowColor)
          ->Owner();
  // With the background out of the pointer's way, a drag that begins on a row can reach the list
  // behind it.
  row->GetComponent<engine::Image>()->RaycastTarget = false;
  auto* item = row->AddComponent<LevelUpRewardItem>();
  item->RewardIcon = MakeSprite(row, "RewardIcon", "ui_icon_reward_money", {76, 76}, {-245, 0, 0});
  // The level and the experience share the top line; the reward has the bottom line to itself.
  item->Desc = MakeValue(row, "Desc", {190, 40}, {-95, 24, 0}, 30, engine::Text::Alignment::Left);
  // The columns are tightly packed: Desc covers x -190 to 0, the experience ends near 104 and the
  // button starts at 110, so widening one pushes it into the next.
  item->RewardExpCount =
      MakeValue(row, "RewardExpCount", {105, 32}, {52, 22, 0}, 22, engine::Text::Alignment::Left);
  item->RewardCount =
      MakeValue(row, "RewardCount", {290, 32}, {-45, -24, 0}, 22, engine::Text::Alignment::Left);
  engine::Button* button =
      WidgetFactory::MakeButton(row, "RewardBtn", {180, 72}, {200, 0, 0}, "label_get");
  item->RewardBtn = button;
  item->RewardBtnIcon = button->Owner()->GetComponent<engine::Image>();
  // The claimed mark has the same place as the button and both are built active, so the item has
  // to choose which one is seen.
  item->Finished = MakeSprite(row, "Finished", "ui_mark_claimed", {96, 96}, {200, 0, 0})->Owner();
  return item;
}

GameObject* BuildLevelUpRewardView(GameObject* parent) {
  constexpr Vec2 PanelSize{660, 1180};
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<LevelUpRewardView>(parent, "ui_levelupreward", PanelSize, panel,
                                               "label_levelup_title");
  GameObject* header = WidgetFactory::MakeRect(panel, "Header", {620, 150}, {0, 420, 0});
  MakeSprite(header, "LevelBadge", "ui_levelup_badge", {130, 130}, {-220, 0, 0});
  view->Level1 = MakePanelText(header, "Level1", {100, 56}, {-220, -4, 0}, 44);
  view->Level1->SetColor(engine::Color::White());
  MakeCaption(header, "LevelCaption", {150, 36}, {-20, 34, 0}, "label_levelup_level", 26,
              engine::Text::Alignment::Left);
  view->Level2 =
      MakeValue(header, "Level2", {120, 40}, {130, 34, 0}, 32, engine::Text::Alignment::Left);
  MakeCaption(header, "ExpCaption", {80, 30}, {-50, -24, 0}, "label_exp", 22,
              engine::Text::Alignment::Left);
  view->Exp = MakeBar(header, "Exp", {300, 22}, {110, -24, 0});

  size_t rows = LevelUpRewardView::RewardRows().size();
  auto* list = MakeList(panel, "Scroll", "Grid", {620, 900}, {0, -100, 0});
  view->Scroll = list;
  // The content is at least as tall as the 900-unit window: 6 rows need 780 and get 900, 7 rows
  // get 910. This must precede the loop, because MakeRewardItem measures from this height.
  list->Content->Size.y = std::max(900.0f, RewardRowHeight * static_cast<float>(rows));
  for (size_t i = 0; i < rows; ++i)
    view->Items.emplace_back(MakeRewardItem(list->Content.Get(), i));
  view->CloseBtn = MakeCloseButton(panel, PanelSize);
  return view->Owner();
}

// ---- ui_pig

GameObject* BuildPigView(GameObject* parent) {
  constexpr Vec2 PanelSize{640, 940};
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<PigView>(parent, "ui_pig", PanelSize, panel, "label_pig_title");
  view->DescGetMoney = MakePanelText(panel, "DescGetMoney", {560, 40}, {0, 350, 0}, 26);
  // The glow is made before the pig and is larger, 380 against 300 by 270, so it shows around the
  // edges.
  MakeSprite(panel, "PigGlow", "ui_pig_glow", {380, 380}, {0, 150, 0});
  view->PigIcon = MakeSprite(panel, "PigIcon", "ui_icon_pig_1", {300, 270}, {0, 150, 0});
  // The right-aligned caption ends at x 40 and the left-aligned level begins at 54, so they stay
  // side by side whatever their lengths.
  MakeCaption(panel, "LvCaption", {160, 40}, {-40, -40, 0}, "label_pig_level", 28,
              engine::Text::Alignment::Right);
  view->Lv = MakeValue(panel, "Lv", {100, 48}, {104, -40, 0}, 40, engine::Text::Alignment::Left);
  MakeCaption(panel, "GrowthCaption", {100, 30}, {-230, -100, 0}, "label_pig_growth", 22);
  view->Slider = MakeBar(panel, "Slider", {400, 28}, {40, -100, 0});
  view->DescCost = MakePanelText(panel, "DescCost", {560, 40}, {0, -160, 0}, 26);
  view->FeedBtn =
      WidgetFactory::MakeButton(panel, "FeedBtn", {260, 90}, {0, -300, 0}, "label_pig_feed");
  view->CloseBtn = MakeCloseButton(panel, PanelSize);
  return view->Owner();
}

// ---- ui_bonus

constexpr float JoinerRowHeight = 96;

// Makes one joiner row; BuildBonusView hands this function over as ItemTemplate. The row is
// created at the grid's origin and switched off, leaving its place and its showing to the view. It
// is 86 tall, ten less than the pitch passed as RowSpacing, and both follow from JoinerRowHeight.
GameObject* BuildBonusViewItem(GameObject* grid) {
  GameObject* row =
      WidgetFactory::MakePicture(grid, "BonusItem", {600, JoinerRowHeight - 10}, {}, RowColor)
          ->Owner();
  row->SetActive(false);
  auto* item = row->AddComponent<BonusViewItem>();
  MakeSprite(row, "HeadFrame", "ui_head_frame", {80, 80}, {-250, 0, 0});
  item->Head = WidgetFactory::MakePicture(row, "Head", {66, 66}, {-250, 0, 0});
  item->NickName =
      MakeValue(row, "NickName", {220, 36}, {-90, 16, 0}, 26, engine::Text::Alignment::Left);
  item->CreateTime =
      MakeValue(row, "CreateTime", {220, 30}, {-90, -20, 0}, 20, engine::Text::Alignment::Left);
  MakeSprite(row, "Building", "ui_bonus_building", {56, 56}, {88, 0, 0});
  item->Desc = MakeValue(row, "Desc", {170, 36}, {200, 0, 0}, 22);
  return row;
}

// Builds the explanatory texts as a hidden sheet on the bonus panel. BuildBonusView calls this
// last, after the close button, so the sheet covers the page's other widgets when shown.
GameObject* BuildBonusDetail(GameObject* panel, BonusView* view) {
  GameObject* detail =
      WidgetFactory::MakeImage(panel, "DetailPanel", {640, 1160}, {}, ViewPanelColor)->Owner();
  view->DetailPanel = detail;
  // The upper edge of the next text; it drops by the height plus 10. The title fills 520 to 450,
  // the first heading 440 to 390 and its body 380 to 290.
  float y = 520;
  for (size_t i = 0; i < BonusView::DetailTextCount; ++i) {
    // Entry 0 is the title, odd entries are headings and even ones from 2 on are body texts.
    // Whatever fills DetailTexts has to keep this pattern.
    bool title = i == 0;
    bool heading = i % 2 == 1;
    float height = title ? 70 : (heading ? 50 : 90);
    engine::Text* text =
        MakeValue(detail, "Detail" + std::to_string(i + 1), {560, height}, {0, y - height / 2, 0},
                  title ? 34 : (heading ? 28 : 22),
                  title ? engine::Text::Alignment::Center : engine::Text::Alignment::Left);
    view->DetailTexts.emplace_back(text);
    y -= height + 10;
  }
  // A heading and its body take 160 units, so five pairs end at -350, above the button's upper
  // edge at -440. A sixth would end at -510, across the button.
  view->DetailCloseBtn =
      WidgetFactory::MakeButton(detail, "DetailCloseBtn", {220, 80}, {0, -480, 0}, "label_sure");
  detail->SetActive(false);
  return detail;
}

// Stacks three bands: income beside the building picture, a strip for the pig, and the joiners.
// The strip has its own icon, level, bar and feed button, separate objects from those of the pig
// page, so this view must update them itself.
GameObject* BuildBonusView(GameObject* parent) {
  constexpr Vec2 PanelSize{660, 1180};
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<BonusView>(parent, "ui_bonus", PanelSize, panel, "label_bonus_title");
  MakeSprite(panel, "BuildingPicture", "ui_bonus_building", {200, 200}, {-190, 360, 0});
  MakeCaption(panel, "IncomeCaption", {300, 36}, {110, 440, 0}, "label_bonus_yesterday", 26);
  view->LastIncome = MakePanelText(panel, "LastIncome", {320, 56}, {110, 390, 0}, 44);
  view->LastIncomeAverage = MakePanelText(panel, "LastIncomeAverage", {340, 36}, {110, 342, 0}, 24);
  view->BuildingNum = MakePanelText(panel, "BuildingNum", {340, 36}, {110, 302, 0}, 24);
  MakeCaption(panel, "SharedCaption", {360, 30}, {110, 266, 0}, "label_bonus_shared", 20);
  view->DetailBtn = WidgetFactory::MakeButton(panel, "DetailBtn", {180, 60}, {-230, 530, 0},
                                              "bouns_detail_title");

  GameObject* pig =
      WidgetFactory::MakeImage(panel, "Pig", {600, 130}, {0, 180, 0}, RowColor)->Owner();
  pig->GetComponent<engine::Image>()->RaycastTarget = false;
  view->PigIcon = MakeSprite(pig, "PigIcon", "ui_icon_pig_1", {110, 100}, {-235, 0, 0});
  MakeCaption(pig, "PigCaption", {160, 34}, {-80, 24, 0}, "label_bonus_pig", 24,
              engine::Text::Alignment::Left);
  view->PigLevel =
      MakeValue(pig, "PigLevel", {80, 34}, {40, 24, 0}, 28, engine::Text::Alignment::Left);
  view->PigSlider = MakeBar(pig, "PigSlider", {240, 22}, {-40, -24, 0});
  view->FeedBtn =
      WidgetFactory::MakeButton(pig, "FeedBtn", {150, 70}, {205, 0, 0}, "label_pig_feed");

  MakeCaption(panel, "JoinersCaption", {400, 40}, {0, 80, 0}, "label_bonus_joiners", 28);
  // Five rows of 96 make the grid 480 tall, from y 50 to -430. It is a plain rectangle and not a
  // scrolling list, so further rows would run past its lower edge.
  view->Grid = WidgetFactory::MakeRect(panel, "Grid", {600, JoinerRowHeight * 5}, {0, -190, 0});
  view->RowSpacing = JoinerRowHeight;
  view->ItemTemplate = BuildBonusViewItem;
  view->CloseBtn = MakeCloseButton(panel, PanelSize);
  BuildBonusDetail(panel, view);
  return view->Owner();
}

// ---- ui_handbook

constexpr Vec2 HandbookCell{150, 214};

// Makes one handbook entry, with the frame as its root: 140 by 204 in a cell of 150 by 214, which
// leaves 10 units between neighbours. It is created at the grid's origin and off, for the view to
// place and show.
GameObject* BuildHandBookItem(GameObject* grid) {
  GameObject* entry = MakeSprite(grid, "HandBookItem", "ui_handbook_frame",
                                 {HandbookCell.x - 10, HandbookCell.y - 10}, {})
                          ->Owner();
  entry->SetActive(false);
  auto* item = entry->AddComponent<HandBookItem>();
  item->Head = WidgetFactory::MakePicture(entry, "Head", {110, 110}, {0, 34, 0});
  MakeSprite(entry, "LvBadge", "ui_handbook_lv_badge", {70, 30}, {-30, 87, 0});
  engine::Text* lvCaption =
      WidgetFactory::MakeLabel(entry, "LvCaption", {30, 24}, {-48, 87, 0}, "label_lv", 16);
  // The caption is right-aligned to x -33 and the number left-aligned from -34, so they meet on
  // the badge whether the level has one digit or two.
  lvCaption->Align = engine::Text::Alignment::Right;
  item->Lv = WidgetFactory::MakeLabel(entry, "Lv", {40, 26}, {-14, 87, 0}, "", 20);
  item->Lv->Align = engine::Text::Alignment::Left;
  item->Name = MakePanelText(entry, "Name", {136, 30}, {0, -38, 0}, 20);
  item->Attack = MakePanelText(entry, "Attack", {136, 24}, {0, -64, 0}, 16);
  item->Speed = MakePanelText(entry, "Speed", {136, 24}, {0, -86, 0}, 16);
  return entry;
}

GameObject* BuildHandBookView(GameObject* parent) {
  constexpr Vec2 PanelSize{660, 1200};
  GameObject* panel = nullptr;
  auto* view =
      MakeViewPage<HandBookView>(parent, "ui_handbook", PanelSize, panel, "label_handbook_title");
  MakeSprite(panel, "MonsterFrame", "ui_head_frame", {140, 140}, {-240, 400, 0});
  view->CircleMonster =
      WidgetFactory::MakePicture(panel, "CircleMonster", {110, 110}, {-240, 400, 0});
  view->Title =
      MakeValue(panel, "ProgressTitle", {300, 36}, {10, 460, 0}, 26, engine::Text::Alignment::Left);
  view->Slider = MakeBar(panel, "Slider", {300, 24}, {10, 415, 0});
  view->ProgressRate =
      MakeValue(panel, "ProgressRate", {110, 32}, {230, 415, 0}, 24, engine::Text::Alignment::Left);
  view->Desc = MakeValue(panel, "Desc", {440, 50}, {70, 365, 0}, 18, engine::Text::Alignment::Left);
  GameObject* everyDay =
      WidgetFactory::MakeImage(panel, "EveryDayObj", {600, 80}, {0, 290, 0}, RowColor)->Owner();
  everyDay->GetComponent<engine::Image>()->RaycastTarget = false;
  // The view gets the whole strip; caption, amount and button are its children, so switching it
  // off hides them together.
  view->EveryDayObj = everyDay;
  MakeCaption(everyDay, "EveryDayCaption", {220, 36}, {-170, 0, 0}, "label_bonus_daily", 24,
              engine::Text::Alignment::Left);
  view->EveryDayMoney = MakeValue(everyDay, "EveryDayMoney", {140, 40}, {20, 0, 0}, 30,
                                  engine::Text::Alignment::Left);
  view->BonusBtn =
      WidgetFactory::MakeButton(everyDay, "BonusBtn", {150, 64}, {210, 0, 0}, "label_bonus_title");

  // Four columns of 150 take 600 of the list's 620 units. Entries go into the scrolled content,
  // known to the view as Grid, so they move with the list. Changing HandbookCell alters the frame
  // and the pitch together, but not the fixed places inside an entry.
  auto* list = MakeList(panel, "ScrollRect", "Grid", {620, 780}, {0, -180, 0});
  view->ScrollRect = list;
  view->Grid = list->Content;
  view->Columns = 4;
  view->CellSize = HandbookCell;
  view->MainHandbook = BuildHandBookItem;
  view->CloseBtn = MakeCloseButton(panel, PanelSize);
  return view->Owner();
}

// ---- ui_usercenter

engine::Toggle* MakeSwitch(GameObject* panel, const std::string& name, const std::string& labelKey,
                           float y, engine::Ref<GameObject>& on, engine::Ref<GameObject>& off) {
  GameObject* row =
      WidgetFactory::MakeImage(panel, name + "Row", {560, 90}, {0, y, 0}, RowColor)->Owner();
  row->GetComponent<engine::Image>()->RaycastTarget = false;
  MakeCaption(row, "Label", {200, 40}, {-150, 0, 0}, labelKey, 30, engine::Text::Alignment::Left);
  // An image with alpha 0 is unseen but gives the toggle a 130 by 64 area for the pointer. The
  // pictures on it come from MakeSprite and let the pointer through.
  auto* image = WidgetFactory::MakeImage(row, name, {130, 64}, {190, 0, 0}, {1, 1, 1, 0});
  auto* toggle = image->Owner()->AddComponent<engine::Toggle>();
  // These fill the view's own fields through the reference parameters. Both pictures share one
  // place and are built active, Off above On, so one has to be hidden to show the state.
  on = MakeSprite(image->Owner(), "On", "ui_switch_on", {130, 64}, {})->Owner();
  off = MakeSprite(image->Owner(), "Off", "ui_switch_off", {130, 64}, {})->Owner();
  return toggle;
}

// Builds the page from top to bottom: head and name, level, money, two switches and three buttons.
// Widgets inside a box are placed from the box's centre, so a box moves as a whole with its one y
// value.
GameObject* BuildUserCenterView(GameObject* parent) {
  constexpr Vec2 PanelSize{640, 1060};
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<UserCenterView>(parent, "ui_usercenter", PanelSize, panel,
                                            "label_usercenter_title");
  view->Head = WidgetFactory::MakePicture(panel, "Head", {128, 128}, {-200, 330, 0});
  // Here the frame is made after the head and lies over it, unlike in the bonus row and the
  // handbook, where the picture is on top.
  MakeSprite(panel, "HeadFrame", "ui_head_frame", {150, 150}, {-200, 330, 0});
  view->Name = MakeValue(panel, "Name", {340, 44}, {90, 360, 0}, 32, engine::Text::Alignment::Left);
  MakeCaption(panel, "IdCaption", {60, 32}, {-50, 306, 0}, "label_usercenter_id", 24,
              engine::Text::Alignment::Left);
  view->Id = MakeValue(panel, "Id", {290, 32}, {125, 306, 0}, 22, engine::Text::Alignment::Left);

  GameObject* level =
      WidgetFactory::MakeImage(panel, "LevelRow", {560, 90}, {0, 190, 0}, RowColor)->Owner();
  level->GetComponent<engine::Image>()->RaycastTarget = false;
  MakeCaption(level, "LvCaption", {80, 36}, {-220, 0, 0}, "label_usercenter_level", 26,
              engine::Text::Alignment::Left);
  view->Lv = MakeValue(level, "Lv", {80, 40}, {-140, 0, 0}, 32, engine::Text::Alignment::Left);
  MakeCaption(level, "ExpCaption", {60, 30}, {-40, 0, 0}, "label_exp", 22);
  auto* track = WidgetFactory::MakePicture(level, "ExpTrack", {220, 22}, {130, 0, 0}, TrackColor);
  // The filling is a child of the track, equal in size and centred on it. As a Filled image it is
  // changed by amount and not by width, and amount 0 keeps the bar empty until the view sets it.
  view->ExpImage = WidgetFactory::MakePicture(track->Owner(), "ExpImage", {220, 22}, {}, FillColor);
  view->ExpImage->Type = engine::Image::ImageType::Filled;
  view->ExpImage->SetFillAmount(0);

  GameObject* money =
      WidgetFactory::MakeImage(panel, "MoneyRow", {560, 110}, {0, 75, 0}, RowColor)->Owner();
  money->GetComponent<engine::Image>()->RaycastTarget = false;
  MakeCaption(money, "MoneyCaption", {140, 36}, {-190, 0, 0}, "label_usercenter_money", 26,
              engine::Text::Alignment::Left);
  MakeSprite(money, "MoneyIcon", "ui_icon_reward_money", {56, 56}, {-70, 0, 0});
  view->Money =
      MakeValue(money, "Money", {180, 44}, {70, 14, 0}, 34, engine::Text::Alignment::Left);
  view->RMB = MakeValue(money, "RMB", {180, 30}, {70, -28, 0}, 22, engine::Text::Alignment::Left);

  // The two picture fields must belong to the same switch as the returned toggle; they share one
  // type, so the compiler would accept a mixed pair.
  view->MusicToggle =
      MakeSwitch(panel, "MusicToggle", "label_music", -50, view->MusicOn, view->MusicOff);
  view->EffectToggle =
      MakeSwitch(panel, "EffectToggle", "label_effect", -150, view->EffectOn, view->EffectOff);

  // Three buttons 180 wide at -195, 0 and 195 leave 15 units between them and end at 285, inside
  // the panel's half width of 320.
  view->LevelUpGetMoneyBtn = WidgetFactory::MakeButton(panel, "LevelUpGetMoneyBtn", {180, 84},
                                                       {-195, -330, 0}, "label_levelup_title");
  view->WithDrawBtn =
      WidgetFactory::MakeButton(panel, "WithDrawBtn", {180, 84}, {0, -330, 0}, "label_withdraw");
  view->HandBookBtn = WidgetFactory::MakeButton(panel, "HandBookBtn", {180, 84}, {195, -330, 0},
                                                "label_bonus_title");
  view->CloseBtn = MakeCloseButton(panel, PanelSize);
  return view->Owner();
}
}  // namespace

// Hands over ids and functions without building a page. Each id also appears in its builder as the
// name given to MakeViewPage, so a rename touches both places.
void RegisterProgressionViews(ViewCatalog& catalog) {
  catalog.Register("ui_levelupreward", BuildLevelUpRewardView);
  catalog.Register("ui_pig", BuildPigView);
  catalog.Register("ui_bonus", BuildBonusView);
  catalog.Register("ui_handbook", BuildHandBookView);
  catalog.Register("ui_usercenter", BuildUserCenterView);
}

}  // namespace zorvik
