#include "game/scenes/main_page_scene.h"

#include <string>

#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/particle_effect.h"
#include "game/pages/fly_red.h"
#include "game/pages/fly_reward.h"
#include "game/pages/fx_main_view.h"
#include "game/pages/jump_money.h"
#include "game/pages/main_page.h"
#include "game/pages/tips_view.h"
#include "game/scenes/main_screen_layout.h"
#include "game/shell/widget_factory.h"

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
constexpr Color RedPointColor{0.95f, 0.15f, 0.1f, 1};

engine::Text* MakeCounter(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                          int fontSize = 28) {
  return WidgetFactory::MakeLabel(parent, name, size, position, "", fontSize);
}

engine::Button* MakeFeatureButton(GameObject* parent, const std::string& name, Vec3 position,
                                  const std::string& labelKey = "") {
  return WidgetFactory::MakeButton(parent, name, MainScreenLayout::FeatureButtonSize, position,
                                   labelKey);
}

GameObject* MakeRedPoint(engine::Button* button, const std::string& name) {
  GameObject* point =
      WidgetFactory::MakePicture(button->Owner(), name, {24, 24}, {32, 32, 0}, RedPointColor)
          ->Owner();
  point->SetActive(false);
  return point;
}

GameObject* MakeHidden(GameObject* object) {
  object->SetActive(false);
  return object;
}

GameObject* BuildFlyRedPocket(GameObject* parent) {
  GameObject* pocket =
      WidgetFactory::MakePicture(parent, "FlyRed", {60, 70}, {}, {0.9f, 0.2f, 0.15f, 1})->Owner();
  pocket->AddComponent<FlyRed>();
  return pocket;
}

void BuildToast() {
  GameObject* canvas = GameObject::Create("TipsCanvas");
  canvas->AddComponent<engine::Canvas>()->SortingOrder = 50;
  GameObject* root = WidgetFactory::MakeRect(canvas, "Tips", {600, 80}, {});
  root->SetActive(false);
  auto* tips = root->AddComponent<TipsView>();
  engine::Image* bg =
      WidgetFactory::MakePicture(root, "Bg", {600, 70}, {}, {0.1f, 0.1f, 0.1f, 0.8f});
  bg->Owner()->SetActive(false);
  auto* text = WidgetFactory::MakeLabel(root, "TipsText", {580, 60}, {}, "", 28);
  text->Owner()->SetActive(false);
  tips->Bg = bg;
  tips->TipsText = text;
  root->SetActive(true);
}

void BuildTopBar(GameObject* page, MainPage* main) {
  main->HeadBtn = MakeFeatureButton(page, "HeadBtn", {-310, 590, 0});
  main->Level = MakeCounter(page, "Level", {120, 36}, {-310, 530, 0}, 24);

  GameObject* energy = WidgetFactory::MakeRect(page, "Energy", {100, 100}, {-180, 590, 0});
  GameObject* water =
      WidgetFactory::MakePicture(energy, "Water", {90, 90}, {}, {0.2f, 0.6f, 1, 0.8f})->Owner();
  main->Water = water;
  engine::Image* fill =
      WidgetFactory::MakePicture(energy, "WaterValue", {90, 90}, {}, {0.3f, 0.8f, 1, 0.6f});
  fill->Type = engine::Image::ImageType::Filled;
  main->WaterValue = fill;
  main->LeaveCount = MakeCounter(energy, "LeaveCount", {100, 36}, {0, -60, 0}, 22);

  WidgetFactory::MakePicture(page, "MoneyIcon", {50, 50}, {-40, 600, 0}, {0.95f, 0.75f, 0.2f, 1});
  main->Money = MakeCounter(page, "Money", {200, 44}, {80, 600, 0}, 32);
  main->FlyEndPoint = WidgetFactory::MakeRect(page, "FlyEndPoint", {}, {-40, 600, 0});
  GameObject* arrival =
      MakeHidden(WidgetFactory::MakeRect(page, "FlyRed2", {120, 120}, {-40, 600, 0}));
  arrival->AddComponent<engine::ParticleEffect>()->Duration = 0.6f;
  main->FlyRed2 = arrival;

  GameObject* jump = WidgetFactory::MakeRect(page, "JumpMoney", {160, 40}, {80, 550, 0});
  jump->SetActive(false);
  auto* jumpAnimator = jump->AddComponent<engine::Animator>();
  jumpAnimator->AddState(JumpMoney::JumpState, JumpSeconds);
  auto* jumpMoney = jump->AddComponent<JumpMoney>();
  jumpMoney->JumpAnimator = jumpAnimator;
  jumpMoney->AddValue = MakeCounter(jump, "AddValue", {160, 40}, {}, 28);
  main->JumpMoney = jumpMoney;

  main->WithdrawBtn =
      MakeFeatureButton(page, "WithdrawBtn", MainScreenLayout::WithdrawButton, "label_withdraw");
  main->WithDrawObj = WidgetFactory::MakePicture(page, "WithDrawObj", {100, 30},
                                                 MainScreenLayout::WithdrawButton + Vec3{0, -56, 0},
                                                 {1, 0.85f, 0.2f, 1})
                          ->Owner();
  main->RMB = MakeCounter(page, "RMB", {240, 34}, {150, 530, 0}, 22);
  main->Stage = MakeCounter(page, "Stage", {300, 44}, {0, 500, 0}, 30);
}

void BuildLeftColumn(GameObject* page, MainPage* main) {
  engine::Button* sign =
      MakeFeatureButton(page, "SignBtn", {LeftColumn, 440, 0}, "label_sign_title");
  main->SignBtn = sign;
  main->SignTask = MakeRedPoint(sign, "SignTask");
  main->SignAni =
      WidgetFactory::MakePicture(sign->Owner(), "SignAni", {90, 90}, {}, {1, 1, 0.6f, 0.3f})
          ->Owner();
  engine::Button* task =
      MakeFeatureButton(page, "TaskBtn", {LeftColumn, 350, 0}, "label_task_title");
  main->TaskBtn = task;
  main->TaskRed = MakeRedPoint(task, "TaskRed");
  engine::Button* roulette =
      MakeFeatureButton(page, "RouletteBtn", {LeftColumn, 260, 0}, "label_roulette_title");
  main->RouletteBtn = roulette;
  main->RouletteRed = MakeRedPoint(roulette, "RouletteRed");
  engine::Button* seven =
      MakeFeatureButton(page, "SevenGoalBtn", {LeftColumn, 170, 0}, "label_sevengoal_title");
  main->SevenGoalBtn = seven;
  main->SevenRed = MakeRedPoint(seven, "SevenRed");
  engine::Button* levelUp =
      MakeFeatureButton(page, "LevelUpRewardBtn", {LeftColumn, 80, 0}, "label_levelup_title");
  main->LevelUpRewardBtn = levelUp;
  main->LevelUpRewardRed = MakeRedPoint(levelUp, "LevelUpRewardRed");
  engine::Button* handbook =
      MakeFeatureButton(page, "HandBookBtn", {LeftColumn, -10, 0}, "label_handbook_title");
  main->HandBookBtn = handbook;
  main->HandbookAni =
      WidgetFactory::MakePicture(handbook->Owner(), "HandbookAni", {90, 90}, {}, {1, 1, 0.6f, 0.3f})
          ->Owner();
}

void BuildRightColumn(GameObject* page, MainPage* main) {
  engine::Button* online =
      MakeFeatureButton(page, "OnlineRewardBtn", {RightColumn, 440, 0}, "label_online_title");
  main->OnlineRewardBtn = online;
  auto* bubble = online->Owner()->AddComponent<engine::Animator>();
  bubble->AddState("online_shake", 0.8f, true);
  bubble->DefaultState = "online_shake";
  bubble->SetEnabled(false);
  main->OnlineAnimator = bubble;
  main->LeaveTime = MakeCounter(online->Owner(), "LeaveTime", {90, 30}, {0, -50, 0}, 20);
  main->CanRewardOnline = MakeRedPoint(online, "CanRewardOnline");
  engine::Button* pig = MakeFeatureButton(page, "PigBtn", {RightColumn, 350, 0}, "label_pig_title");
  main->PigBtn = pig;
  main->PigRed = MakeRedPoint(pig, "PigRed");
  engine::Button* winPhone =
      MakeFeatureButton(page, "WinPhoneBtn", {RightColumn, 260, 0}, "label_winphone_title");
  main->WinPhoneBtn = winPhone;
  main->WinPhoneRed = MakeRedPoint(winPhone, "WinPhoneRed");
  engine::Button* everyDay = MakeFeatureButton(page, "EveryDayWithDrawBtn", {RightColumn, 170, 0},
                                               "label_dailybenefit_title");
  main->EveryDayWithDrawBtn = everyDay;
  main->EveryDayDrawRed = MakeRedPoint(everyDay, "EveryDayDrawRed");
  main->BonusBtn = MakeFeatureButton(page, "BonusBtn", {RightColumn, 80, 0}, "label_bonus_title");
  engine::Button* boss = MakeFeatureButton(page, "BossRedPocketBtn", {RightColumn, -10, 0});
  main->BossRedPocketBtn = boss;
  GameObject* bossBg = MakeHidden(WidgetFactory::MakePicture(boss->Owner(), "BossRedPocketBg",
                                                             {36, 36}, {30, 30, 0}, RedPointColor)
                                      ->Owner());
  main->BossRedPocketBg = bossBg;
  main->BossNum = MakeCounter(bossBg, "BossNum", {36, 36}, {}, 20);
  main->BoxBtn = MakeFeatureButton(page, "BoxBtn", {0, -40, 0});
  main->BoxBtn->Owner()->SetActive(false);
}

void BuildFloatingPocket(GameObject* page, MainPage* main) {
  GameObject* route = WidgetFactory::MakeRect(page, "FlyRoute", {}, {});
  GameObject* pocket = MakeHidden(
      WidgetFactory::MakeImage(page, "FlyReward", {80, 90}, {}, {0.9f, 0.2f, 0.15f, 1})->Owner());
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

  main->FlyRedContent = WidgetFactory::MakeRect(page, "FlyRedContent", {}, {});
  main->FlyRedObj = BuildFlyRedPocket;
}

void BuildCloud(GameObject* page) {
  GameObject* layer = WidgetFactory::MakeRect(page, "FxMain", {}, {});
  layer->SetActive(false);
  auto* cloud = layer->AddComponent<FxMainView>();
  cloud->FX_Cloud =
      WidgetFactory::MakePicture(layer, "FX_Cloud", {200, 90}, {-420, 400, 0}, {1, 1, 1, 0.7f})
          ->Owner();
  cloud->Left = WidgetFactory::MakeRect(layer, "Left", {}, {-420, 400, 0});
  cloud->Right = WidgetFactory::MakeRect(layer, "Right", {}, {420, 400, 0});
  layer->SetActive(true);
}
}  // namespace

GameObject* BuildMainPage() {
  using engine::Canvas;
  GameObject* canvas = GameObject::Create("MainCanvas");
  canvas->AddComponent<Canvas>();
  GameObject* page = WidgetFactory::MakeRect(canvas, "MainPage",
                                             {Canvas::ReferenceWidth, Canvas::ReferenceHeight});
  page->SetActive(false);
  auto* main = page->AddComponent<MainPage>();
  BuildCloud(page);
  BuildTopBar(page, main);
  BuildLeftColumn(page, main);
  BuildRightColumn(page, main);
  BuildFloatingPocket(page, main);
  page->SetActive(true);
  BuildToast();
  return page;
}

}  // namespace zorvik
