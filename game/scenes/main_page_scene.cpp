/*
 * Builds the main page as a tree of objects under a canvas and stores the widgets to be updated in
 * the fields of one MainPage component. BuildMainPage switches the page off, runs one builder per
 * region, and switches it on once the fields are filled. The order of those calls is also the
 * drawing order, later siblings lying on top, so moving a call changes what covers what. Positions
 * are local to the parent object. The toast comes last, on a second canvas.
 */
#include "game/scenes/main_page_scene.h"

#include <string>

#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/particle_effect.h"
#include "game/features/pages/fly_red.h"
#include "game/features/pages/fly_reward.h"
#include "game/features/pages/fx_main_view.h"
#include "game/features/pages/jump_money.h"
#include "game/features/pages/main_page.h"
#include "game/scenes/head_picture.h"
#include "game/scenes/main_screen_layout.h"
#include "game/scenes/text_plate.h"
#include "game/scenes/view_layout.h"
#include "game/services/ui/tips_view.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float LeftColumn = -315;
constexpr float RightColumn = 315;
constexpr float JumpSeconds = 0.8f;
constexpr float FlyRewardSpeed = 120;
constexpr Color BonusColor{1, 0.85f, 0.3f, 1};

engine::Text* MakeCounter(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                          int fontSize = 28) {
  return WidgetFactory::MakeLabel(parent, name, size, position, "", fontSize);
}

engine::Button* MakeFeatureButton(GameObject* parent, const std::string& name, Vec3 position,
                                  const std::string& labelKey = "") {
  return WidgetFactory::MakeButton(parent, name, MainScreenLayout::FeatureButtonSize, position,
                                   labelKey);
}

// A button of the side columns: the feature's picture with its name as a caption under it.
engine::Button* MakeColumnButton(GameObject* parent, const std::string& name, Vec3 position,
                                 const std::string& labelKey, const std::string& icon) {
  // WithArt puts the icon on the button's own image. The caption is the child named "Text"; where
  // there is none, the button keeps its picture and the adjustment is skipped.
  engine::Button* button = MakeFeatureButton(parent, name, position, labelKey);
  WithArt(button->Owner()->GetComponent<engine::Image>(), icon);
  if (GameObject* caption = button->Owner()->Find("Text")) {
    // Long names ("今日在线奖励") lean towards the middle of the screen, clear of its edge.
    caption->LocalPosition = {position.x > 0 ? -24.0f : 24.0f, -36, 0};
    // Centred at -36 and 26 tall, the caption reaches from -23 down to -49. Column buttons stand
    // 90 apart, so the next picture begins at -50; a taller caption would run into it.
    caption->Size = {120, 26};
    caption->GetComponent<engine::Text>()->FontSize = 19;
  }
  return button;
}

// Hangs a dot on the button's upper right corner: centred at 32, it spans 19 to 45 while the
// button ends at 40. As a child it moves and hides with the button. It starts hidden, and the
// caller keeps the returned object to switch it on.
GameObject* MakeRedPoint(engine::Button* button, const std::string& name) {
  GameObject* point =
      MakeArt(button->Owner(), name, {26, 26}, {32, 32, 0}, "ui_red_point")->Owner();
  point->SetActive(false);
  return point;
}

// Soft rays behind a button that has something to offer.
GameObject* MakeShine(engine::Button* button, const std::string& name) {
  GameObject* at = button->Owner();
  GameObject* shine =
      MakeArt(at->Parent(), name, {120, 120}, at->LocalPosition, "ui_fx_shine")->Owner();
  // The shine is a sibling of the button, as a child would be drawn over it. Taking the button's
  // index puts it earlier in the list and so beneath. Its position is copied once, and hiding the
  // button does not hide it.
  shine->SetSiblingIndex(at->SiblingIndex());
  return shine;
}

GameObject* MakeHidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

// Makes one flying coin at the parent's origin. Building the page does not call this:
// BuildFloatingPocket stores the function itself in FlyRedObj, for coins to be made later.
GameObject* BuildFlyRedPocket(GameObject* parent) {
  GameObject* pocket = MakeArt(parent, "FlyRed", {56, 56}, {}, "ui_icon_coin")->Owner();
  pocket->AddComponent<FlyRed>();
  return pocket;
}

// The root is off while its widgets are attached and goes on at the end, but the plate and the
// text stay off, so an idle toast shows nothing.
void BuildToast() {
  GameObject* canvas = GameObject::Create("TipsCanvas");
  canvas->AddComponent<engine::Canvas>()->SortingOrder = 50;
  GameObject* root = WidgetFactory::MakeRect(canvas, "Tips", {600, 80}, {});
  root->SetActive(false);
  auto* tips = root->AddComponent<TipsView>();
  engine::Image* bg = MakeArt(root, "Bg", {600, 80}, {}, "ui_plate");
  bg->Owner()->SetActive(false);
  // Width, line height and font size come from TipsView, so the label follows changes made there.
  // The plate's 600 by 80 is set here and has to be adapted by hand.
  auto* text = WidgetFactory::MakeLabel(
      root, "TipsText", {TipsView::TextWidth, TipsView::LineHeight}, {}, "", TipsView::FontSize);
  text->Owner()->SetActive(false);
  tips->Bg = bg;
  tips->TipsText = text;
  root->SetActive(true);
}

// The edge of the forest over the top of the battlefield: the enemies, their health bars and
// the coins they drop pass under it and under the top bar, so the counters always read. The
// coins flying to the counter cross the forest and land under the coin.
void BuildForestEdge(GameObject* page, MainPage* main) {
  // Four screens wide, for windows wider than a phone.
  constexpr engine::Vec2 Size{engine::Canvas::ReferenceWidth * 4, 140};
  MakeArt(page, "ForestEdge", Size, {0, (engine::Canvas::ReferenceHeight - Size.y) / 2, 0},
          "ui_forest_edge");
  // An empty container at the page's centre, so places inside it read as page places. Created
  // after the forest and before the top bar, it holds the flying coins between those two layers.
  main->FlyRedContent = WidgetFactory::MakeRect(page, "FlyRedContent", {}, {});
}

void BuildTopBar(GameObject* page, MainPage* main) {
  engine::Button* head = MakeFeatureButton(page, "HeadBtn", {-310, 590, 0});
  WithArt(head->Owner()->GetComponent<engine::Image>(), "icon_head_1");
  // The picture set above is a starting value: HeadPicture replaces it once a player and an atlas
  // exist and the atlas has a sprite under the player's head name.
  head->Owner()->AddComponent<HeadPicture>();
  main->HeadBtn = head;
  main->Level = MakeCounter(page, "Level", {120, 36}, {-310, 532, 0}, 24);

  // The energy flask: the water stands in the glass as high as the energy is full. The sinking
  // level the page moves ("Water") draws nothing of its own.
  GameObject* energy = WidgetFactory::MakeRect(page, "Energy", {90, 90}, {-190, 592, 0});
  MakeArt(energy, "Glass", {96, 96}, {}, "ui_energy_flask");
  main->Water = WidgetFactory::MakeRect(energy, "Water", {84, 84}, {});
  engine::Image* fill = MakeArt(energy, "WaterValue", {84, 84}, {}, "ui_energy_water");
  fill->Type = engine::Image::ImageType::Filled;
  main->WaterValue = fill;
  MakeArt(energy, "EnergyIcon", {56, 56}, {0, 4, 0}, "ui_icon_tlz");
  main->LeaveCount = MakeCounter(energy, "LeaveCount", {110, 36}, {0, -60, 0}, 22);
  // Left of the stage plate and clear of the level under the head picture.
  GameObject* bonus = MakeArt(energy, "EnergyBonus", {150, 28}, {-10, -92, 0}, "ui_plate")->Owner();
  // In page units the bonus plate covers x from -275 to -125 and its top is at 514. The stage
  // plate starts at -120 and the level label ends at 514, so there is little room to enlarge it.
  engine::Text* bonusText = MakeCounter(bonus, "Text", {140, 24}, {}, 16);
  bonusText->SetColor(BonusColor);
  bonus->SetActive(false);
  main->EnergyBonus = bonus;
  main->EnergyBonusText = bonusText;

  MakeArt(page, "MoneyIcon", {56, 56}, {-80, 600, 0}, "ui_icon_coin");
  engine::Text* money = MakeCounter(page, "Money", {190, 44}, {52, 600, 0}, 32);
  money->Align = engine::Text::Alignment::Left;
  main->Money = money;
  // The landing point repeats the coin icon's position, as does FlyRed2 below; the three have to
  // be moved together.
  main->FlyEndPoint = WidgetFactory::MakeRect(page, "FlyEndPoint", {}, {-80, 600, 0});
  GameObject* arrival =
      MakeHidden(WidgetFactory::MakeRect(page, "FlyRed2", {120, 120}, {-80, 600, 0}));
  arrival->AddComponent<engine::ParticleEffect>()->Duration = 0.6f;
  main->FlyRed2 = arrival;

  // The jump rises from below the counter and fades before it reaches the digits.
  GameObject* jump = WidgetFactory::MakeRect(page, "JumpMoney", {190, 36}, {52, 548, 0});
  // Off while its components are attached and left off afterwards, so no jump is on screen when
  // the page opens.
  jump->SetActive(false);
  auto* jumpAnimator = jump->AddComponent<engine::Animator>();
  jumpAnimator->AddState(JumpMoney::JumpState, JumpSeconds);
  auto* jumpMoney = jump->AddComponent<JumpMoney>();
  jumpMoney->JumpAnimator = jumpAnimator;
  engine::Text* added = MakeCounter(jump, "AddValue", {190, 36}, {}, 26);
  // With the same x, width and alignment as the money counter, the added amount lines up with its
  // first digit. It spans y 530 to 566, below the counter's edge at 578.
  added->Align = engine::Text::Alignment::Left;
  added->SetColor({1, 0.9f, 0.3f, 1});
  jumpMoney->AddValue = added;
  main->JumpMoney = jumpMoney;

  main->WithdrawBtn =
      MakeFeatureButton(page, "WithdrawBtn", MainScreenLayout::WithdrawButton, "label_withdraw");
  // The ribbon and the amount share one spot 58 below the button's centre, the ribbon first so
  // that it lies beneath. Both are children of the page, so hiding the button leaves them visible.
  main->WithDrawObj =
      MakeArt(page, "WithDrawObj", {110, 34}, MainScreenLayout::WithdrawButton + Vec3{0, -58, 0},
              "ui_ribbon_withdraw")
          ->Owner();
  main->RMB =
      MakeCounter(page, "RMB", {110, 30}, MainScreenLayout::WithdrawButton + Vec3{0, -58, 0}, 20);
}

// The stage caption on a plate of its own, above everything that crosses the field.
void BuildStage(GameObject* page, MainPage* main) {
  // The plate is made before the text to lie under it. BuildMainPage calls this after the floating
  // pocket, which is what keeps the caption on top.
  engine::Image* plate = MakeArt(page, "StagePlate", {240, 46}, {0, 492, 0}, "ui_plate");
  main->Stage = MakeCounter(page, "Stage", {240, 46}, {0, 492, 0}, 28);
  plate->Owner()->AddComponent<TextPlate>()->Caption = main->Stage;
}

// Stacks six buttons from y 440 down to -10 in steps of 90. Red points are children of their
// buttons, while the two shines are siblings and have to be hidden separately.
void BuildLeftColumn(GameObject* page, MainPage* main) {
  engine::Button* sign = MakeColumnButton(page, "SignBtn", {LeftColumn, 440, 0}, "label_sign_title",
                                          "ui_btn_icon_sign");
  main->SignBtn = sign;
  main->SignTask = MakeRedPoint(sign, "SignTask");
  main->SignAni = MakeShine(sign, "SignAni");
  engine::Button* task = MakeColumnButton(page, "TaskBtn", {LeftColumn, 350, 0}, "label_task_title",
                                          "ui_btn_icon_task");
  main->TaskBtn = task;
  main->TaskRed = MakeRedPoint(task, "TaskRed");
  engine::Button* roulette = MakeColumnButton(page, "RouletteBtn", {LeftColumn, 260, 0},
                                              "label_roulette_title", "ui_icon_seven_roulette");
  main->RouletteBtn = roulette;
  main->RouletteRed = MakeRedPoint(roulette, "RouletteRed");
  engine::Button* seven = MakeColumnButton(page, "SevenGoalBtn", {LeftColumn, 170, 0},
                                           "label_sevengoal_title", "ui_btn_icon_goal");
  main->SevenGoalBtn = seven;
  main->SevenRed = MakeRedPoint(seven, "SevenRed");
  engine::Button* levelUp = MakeColumnButton(page, "LevelUpRewardBtn", {LeftColumn, 80, 0},
                                             "label_levelup_title", "ui_icon_reward_exp");
  main->LevelUpRewardBtn = levelUp;
  main->LevelUpRewardRed = MakeRedPoint(levelUp, "LevelUpRewardRed");
  engine::Button* handbook = MakeColumnButton(page, "HandBookBtn", {LeftColumn, -10, 0},
                                              "label_handbook_title", "ui_btn_icon_book");
  main->HandBookBtn = handbook;
  main->HandbookAni = MakeShine(handbook, "HandbookAni");
}

void BuildRightColumn(GameObject* page, MainPage* main) {
  // The piggy bank first, so that the countdown hanging under the online bubble stays on top.
  engine::Button* pig =
      MakeColumnButton(page, "PigBtn", {RightColumn, 350, 0}, "label_pig_title", "ui_icon_pig_1");
  main->PigBtn = pig;
  main->PigRed = MakeRedPoint(pig, "PigRed");
  engine::Button* online = MakeColumnButton(page, "OnlineRewardBtn", {RightColumn, 440, 0},
                                            "label_online_title", "ui_btn_icon_online");
  main->OnlineRewardBtn = online;
  auto* bubble = online->Owner()->AddComponent<engine::Animator>();
  bubble->AddState("online_shake", 0.8f, true);
  bubble->DefaultState = "online_shake";
  // The bubble has a default state but starts disabled, so it rests until the animator is enabled
  // through OnlineAnimator.
  bubble->SetEnabled(false);
  main->OnlineAnimator = bubble;
  engine::Image* timePlate =
      MakeArt(online->Owner(), "LeaveTimeBg", {84, 28}, {0, -12, 0}, "ui_plate");
  main->LeaveTime = MakeCounter(online->Owner(), "LeaveTime", {84, 28}, {0, -12, 0}, 20);
  timePlate->Owner()->AddComponent<TextPlate>()->Caption = main->LeaveTime;
  main->CanRewardOnline = MakeRedPoint(online, "CanRewardOnline");
  engine::Button* winPhone = MakeColumnButton(page, "WinPhoneBtn", {RightColumn, 260, 0},
                                              "label_winphone_title", "ui_icon_reward_phone");
  main->WinPhoneBtn = winPhone;
  main->WinPhoneRed = MakeRedPoint(winPhone, "WinPhoneRed");
  engine::Button* everyDay = MakeColumnButton(page, "EveryDayWithDrawBtn", {RightColumn, 170, 0},
                                              "label_dailybenefit_title", "ui_icon_reward_yuan");
  main->EveryDayWithDrawBtn = everyDay;
  main->EveryDayDrawRed = MakeRedPoint(everyDay, "EveryDayDrawRed");
  main->BonusBtn = MakeColumnButton(page, "BonusBtn", {RightColumn, 80, 0}, "label_bonus_title",
                                    "ui_btn_icon_bonus");
  engine::Button* boss = MakeColumnButton(page, "BossRedPocketBtn", {RightColumn, -10, 0},
                                          "label_boss_pocket_title", "ui_icon_boss_hb");
  main->BossRedPocketBtn = boss;
  GameObject* bossBg = MakeHidden(
      MakeArt(boss->Owner(), "BossRedPocketBg", {38, 38}, {30, 30, 0}, "ui_red_point")->Owner());
  main->BossRedPocketBg = bossBg;
  // The count is a child of the badge, so switching the badge on or off takes the number along.
  main->BossNum = MakeCounter(bossBg, "BossNum", {36, 36}, {}, 20);
  main->BoxBtn = MakeFeatureButton(page, "BoxBtn", {0, -40, 0});
  WithArt(main->BoxBtn->Owner()->GetComponent<engine::Image>(), "ui_icon_seven_video");
  main->BoxBtn->Owner()->SetActive(false);
}

// Builds the pocket and its route. The points are empty objects under a parent at the page's
// centre, so their coordinates are page coordinates, and they enter Points in the order of the
// array. Created after the columns, the pocket passes over their buttons.
void BuildFloatingPocket(GameObject* page, MainPage* main) {
  GameObject* route = WidgetFactory::MakeRect(page, "FlyRoute", {}, {});
  GameObject* pocket = MakeHidden(
      WithArt(WidgetFactory::MakeImage(page, "FlyReward", {80, 92}), "ui_icon_hb_1")->Owner());
  auto* button = pocket->AddComponent<engine::Button>();
  main->FlyButton = button;
  auto* fly = pocket->AddComponent<flyReward>();
  fly->Speed = FlyRewardSpeed;
  // The first point is off screen: the pocket enters from the left and then loops.
  const Vec3 points[] = {
      {-420, 320, 0}, {-200, 380, 0}, {180, 300, 0}, {150, 120, 0}, {-160, 170, 0}};
  for (size_t i = 0; i < std::size(points); ++i)
    fly->Points.emplace_back(
        WidgetFactory::MakeRect(route, "Point" + std::to_string(i), {}, points[i]));
  main->FlyReward = fly;

  main->FlyRedObj = BuildFlyRedPocket;
}

// The cloud starts at the left end point, x -420, with the other at 420. The layer stays off until
// its three references are set. Built first, it lies beneath the rest of the page.
void BuildCloud(GameObject* page) {
  GameObject* layer = WidgetFactory::MakeRect(page, "FxMain", {}, {});
  layer->SetActive(false);
  auto* cloud = layer->AddComponent<FxMainView>();
  cloud->FX_Cloud = MakeArt(layer, "FX_Cloud", {200, 90}, {-420, 400, 0}, "ui_fx_cloud")->Owner();
  cloud->Left = WidgetFactory::MakeRect(layer, "Left", {}, {-420, 400, 0});
  cloud->Right = WidgetFactory::MakeRect(layer, "Right", {}, {420, 400, 0});
  layer->SetActive(true);
}
}  // namespace

// Returns the page, not the canvas above it. It does not look for an earlier page, so a second
// call builds a second page and a second toast.
GameObject* BuildMainPage() {
  using engine::Canvas;
  GameObject* canvas = GameObject::Create("MainCanvas");
  canvas->AddComponent<Canvas>();
  GameObject* page = WidgetFactory::MakeRect(canvas, "MainPage",
                                             {Canvas::ReferenceWidth, Canvas::ReferenceHeight});
  page->SetActive(false);
  auto* main = page->AddComponent<MainPage>();
  BuildCloud(page);
  BuildForestEdge(page, main);
  BuildTopBar(page, main);
  BuildLeftColumn(page, main);
  BuildRightColumn(page, main);
  BuildFloatingPocket(page, main);
  BuildStage(page, main);
  page->SetActive(true);
  BuildToast();
  return page;
}

}  // namespace zorvik
