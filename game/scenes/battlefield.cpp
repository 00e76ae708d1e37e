/*
 * Builds the battle part of the main scene and works out where each grid cell lies.
 * BuildBattlefield makes the layers first, then wires a battle manager and a bullet pool inside
 * hidden objects, and switches them on once their fields are set, the root last. Enemies, bosses
 * and bullets are handed over as builder functions, while the hero slots and the three banners are
 * built at once and stay hidden. Hero slot positions come from CellPosition.
 */
#include "game/scenes/battlefield.h"

#include "game/scenes/view_layout.h"
#include "game/services/ui/widget_factory.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/bullet.h"
#include "game/features/battle/bullet_pool.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/enemy.h"
#include "game/features/battle/hero.h"
#include "game/features/battle/top_bar.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/spine_play.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr const char* AttackClipName = "attack_1";
constexpr float BulletTemplateSpeed = 1000;
constexpr float LifeBarWidth = 100;

// Battle pictures never catch the pointer: touches belong to the grid below them.

// Templates and scene parts are built hidden and shown once their fields are set, as their
// components read those fields when they wake.
GameObject* MakeHidden(GameObject* parent, const std::string& name) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetActive(false);
  return object;
}

// A banner across the field with its caption, bursting into sparks as it shows.
GameObject* MakeEffect(GameObject* parent, const std::string& name, Vec3 position,
                       const std::string& banner, const std::string& captionKey) {
  GameObject* effect = MakeHidden(parent, name);
  effect->LocalPosition = position;
  effect->Size = {400, 120};
  MakeArt(effect, "Image", {400, 120}, {}, banner);
  WidgetFactory::MakeLabel(effect, "Text", {300, 60}, {0, 6, 0}, captionKey, 40);
  effect->AddComponent<engine::ParticleEffect>()->Duration = 2;
  return effect;
}

// Enemies and bosses share this build; only the object name and the height of the life bar differ.
// Each call makes a separate object with its own components.
GameObject* MakeEnemyTemplate(GameObject* parent, bool boss) {
  GameObject* root = MakeHidden(parent, boss ? "Boss" : "Enemy");
  auto* spine = root->AddComponent<engine::SkeletonGraphic>();
  spine->StartingAnimation = "stand";
  spine->StartingLoop = true;
  auto* play = root->AddComponent<SpinePlay>();
  root->AddComponent<Combat>();
  auto* bar = root->AddComponent<TopBar>();

  float top = boss ? 170.0f : 115.0f;
  // The dark backing is 4 units wider and taller than the bar on it, which leaves a rim of 2 units
  // all round.
  GameObject* live = WidgetFactory::MakePicture(root, "Live", {LifeBarWidth + 4, 14}, {0, top, 0},
                                                {0.1f, 0.1f, 0.1f, 0.8f})
                         ->Owner();
  bar->LifeBar =
      WidgetFactory::MakePicture(live, "LifeBar", {LifeBarWidth, 10}, {}, {0.9f, 0.15f, 0.1f, 1})
          ->Owner();
  bar->Max = LifeBarWidth;
  bar->Min = 0;

  auto* enemy = root->AddComponent<Enemy>();
  enemy->EnemySpine = play;
  enemy->Live = live;
  root->SetActive(true);
  return root;
}

GameObject* MakeBulletTemplate(GameObject* parent) {
  GameObject* root = MakeHidden(parent, "Bullet");
  root->Size = {40, 40};
  engine::Image* body = WidgetFactory::MakePicture(root, "BulletObj", {40, 40}, {});
  GameObject* trail = WidgetFactory::MakeRect(root, "FXObj", {30, 60}, {0, -30, 0});
  trail->AddComponent<engine::ParticleEffect>()->Loop = true;
  GameObject* hit = WidgetFactory::MakeRect(root, "Hit", {80, 80}, {});
  // The burst takes its length from Bullet's own constant, so changing ExplodeSeconds changes it
  // here too.
  hit->AddComponent<engine::ParticleEffect>()->Duration = Bullet::ExplodeSeconds;

  auto* bullet = root->AddComponent<Bullet>();
  bullet->Speed = BulletTemplateSpeed;
  bullet->BulletImage = body;
  bullet->BulletObj = body->Owner();
  bullet->FXObj = trail;
  bullet->Hit = hit;
  root->SetActive(true);
  return root;
}

// Builds the slot for one grid cell and, unlike the enemy and bullet templates, returns it hidden.
// The skeleton and the attack point are children of the slot, so both follow when the slot moves.
Hero* MakeHeroSlot(GameObject* parent, int index) {
  GameObject* root = MakeHidden(parent, "Hero" + std::to_string(index));
  root->LocalPosition = BattlefieldLayout::CellPosition(index);
  root->Size = {BattlefieldLayout::CellSize, BattlefieldLayout::CellSize};
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState("hero", 1.0f, true);
  animator->AddState("hero2", 0.25f);
  root->AddComponent<Combat>();

  GameObject* figure = WidgetFactory::MakeRect(root, "Spine", {}, {0, 10, 0});
  auto* spine = figure->AddComponent<engine::SkeletonGraphic>();
  spine->StartingAnimation = "stand";
  spine->StartingLoop = true;
  GameObject* attackStart = WidgetFactory::MakeRect(root, "AttackStart", {}, {0, 60, 0});

  auto* hero = root->AddComponent<Hero>();
  hero->Animator = animator;
  hero->HeroSpine = spine;
  hero->AttackStart = attackStart;
  // The slot stays hidden until the grid puts a hero in its cell.
  return hero;
}

// Asks the audio manager first, and searches the clip library by name if there is no manager or it
// has no such clip. Returns null when neither has it, and the battle manager's field is then null.
engine::AudioClipPtr AttackClip() {
  if (AudioManager* audio = AudioManager::Instance())
    if (auto clip = audio->GetClip(AttackClipName)) return clip;
  for (auto& clip : engine::AudioClips::LoadLibrary())
    if (clip->Name == AttackClipName) return clip;
  return nullptr;
}
}  // namespace

// Rows go down from FirstRowY and columns are centred on x 0: index 5 is column 1, row 1, so x is
// (1 - 1.5) * 160 = -80 and y is -190 - 160 = -350. The index must lie between 0 and HeroSlotCount
// - 1; 12 would land in a fourth row at y -670.
Vec3 BattlefieldLayout::CellPosition(int index) {
  int column = index % Columns;
  int row = index / Columns;
  // Dividing by 2.0f keeps the half; whole-number division would give 1 and shift the grid 80
  // units to the right.
  return {(column - (Columns - 1) / 2.0f) * CellSize, FirstRowY - row * CellSize, 0};
}

GameObject* BuildBattlefield(GameObject* parent) {
  GameObject* root = MakeHidden(parent, "Battlefield");
  // Without a parent the battlefield is the root of its own tree, so it brings its own canvas.
  if (!parent) root->AddComponent<engine::Canvas>();

  GameObject* enemyContent = WidgetFactory::MakeRect(root, "EnemyContent", {720, 1280}, {});
  GameObject* heroes = WidgetFactory::MakeRect(root, "Heroes", {720, 1280}, {});
  GameObject* bullets = MakeHidden(root, "BulletPool");
  GameObject* effects = WidgetFactory::MakeRect(root, "Effects", {720, 1280}, {});

  GameObject* battleObject = MakeHidden(root, "Battle");
  auto* battle = battleObject->AddComponent<BattleManager>();
  battle->EnemyObj = [](GameObject* under) { return MakeEnemyTemplate(under, false); };
  battle->BossObj = [](GameObject* under) { return MakeEnemyTemplate(under, true); };
  battle->EnemyContent = enemyContent;
  // Slots are added in index order, so the hero at position i of HeroList is the one standing on
  // cell i.
  for (int i = 0; i < BattlefieldLayout::HeroSlotCount; ++i)
    battle->HeroList.emplace_back(MakeHeroSlot(heroes, i));
  battle->BossComingFx =
      MakeEffect(effects, "BossComingFx", {0, 300, 0}, "ui_banner_boss", "label_boss_coming");
  battle->GameFailFx =
      MakeEffect(effects, "GameFailFx", {0, 200, 0}, "ui_banner_fail", "label_stage_fail");
  battle->GameSuccessFx =
      MakeEffect(effects, "GameSuccessFx", {0, 200, 0}, "ui_banner_win", "label_stage_win");
  float top = BattlefieldLayout::StartLineY;
  float half = BattlefieldLayout::SpawnHalfWidth;
  battle->StartPoint = WidgetFactory::MakeRect(root, "StartPoint", {}, {0, top, 0});
  // The end line at y -70 is 40 units above the top edge of the grid, which lies at -190 + 80 =
  // -110.
  battle->EndPoint =
      WidgetFactory::MakeRect(root, "EndPoint", {}, {0, BattlefieldLayout::EndLineY, 0});
  battle->LeftPoint = WidgetFactory::MakeRect(root, "LeftPoint", {}, {-half, top, 0});
  battle->RightPoint = WidgetFactory::MakeRect(root, "RightPoint", {}, {half, top, 0});
  battle->AttackAudioClip = AttackClip();

  auto* pool = bullets->AddComponent<BulletPool>();
  pool->BulletObj = [](GameObject* under) { return MakeBulletTemplate(under); };

  // The wiring is finished here. The pool is switched on before the battle and the root last, so
  // nothing shows while it is half built.
  bullets->SetActive(true);
  battleObject->SetActive(true);
  root->SetActive(true);
  return root;
}

}  // namespace zorvik
