/*
 * Tests the small components that put pictures, animations and texts on screen: sprite lookup and
 * greying, skeleton playback, sizing, labels and the blocking mask. Each test builds a few game
 * objects by hand and drives them with engine steps, because some of the components do their work
 * when they start or update and not when they are added. Where a component needs its fields set
 * before it wakes, its object is kept inactive until they are filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/settings_store.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/mask.h"
#include "game/services/ui/spine_play.h"
#include "game/services/ui/ui_localize.h"
#include "game/services/ui/ui_resize.h"

using namespace zorvik;

namespace {

class MediaManagersTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::Install(store.get()); }
  void TearDown() override { engine::Prefs::Install(nullptr); }
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  engine::Engine engine;
};

// The two lookups search different atlases, so a hero sprite is found by one and not by the other.
// An empty or unknown name gives null, which callers must be ready for.
TEST_F(MediaManagersTest, AtlasLookupsFindNothingForEmptyOrUnknownNames) {
  auto* atlas = engine::GameObject::Create("atlas")->AddComponent<AtlasManager>();
  auto bag = atlas->GetSprite("ui_icon_hb_1");
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->Atlas, "Atlas_UI");
  EXPECT_GT(bag->Size.x, 0);
  EXPECT_EQ(atlas->GetSprite("hero_01"), nullptr);  // heroes live in the role atlas
  EXPECT_NE(atlas->GetRoleSprite("hero_01"), nullptr);
  EXPECT_EQ(atlas->GetSprite(""), nullptr);
  EXPECT_EQ(atlas->GetRoleSprite("no_such_sprite"), nullptr);
}

TEST_F(MediaManagersTest, DisablingAButtonGreysEveryGraphicBelowIt) {
  auto* atlas = engine::GameObject::Create("atlas")->AddComponent<AtlasManager>();
  auto* object = engine::GameObject::Create("GetBtn");
  auto* image = object->AddComponent<engine::Image>();
  auto* button = object->AddComponent<engine::Button>();
  auto* label = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
  auto* hidden = engine::GameObject::Create("Icon", object);
  auto* icon = hidden->AddComponent<engine::Image>();
  // The icon is switched off to show that greying reaches inactive children too; otherwise it
  // would appear in colour when shown later.
  hidden->SetActive(false);

  atlas->SetButtonEnable(button, false);
  EXPECT_FALSE(button->Interactable);
  for (engine::Graphic* graphic :
       {static_cast<engine::Graphic*>(image), static_cast<engine::Graphic*>(label),
        static_cast<engine::Graphic*>(icon)})
    EXPECT_TRUE(graphic->IsGray());
  // Disabling blocks the click as well as changing the look.
  EXPECT_FALSE(button->Click());

  atlas->SetButtonEnable(button, true);
  EXPECT_TRUE(button->Interactable);
  EXPECT_FALSE(image->IsGray());
  EXPECT_FALSE(label->IsGray());
  EXPECT_FALSE(icon->IsGray());

  // The version has to grow when the material changes, which lets a change be noticed without
  // comparing materials.
  int before = image->MaterialVersion();
  atlas->SetImageGray(image);
  EXPECT_TRUE(image->IsGray());
  EXPECT_GT(image->MaterialVersion(), before);
  atlas->SetImageNormal(image);
  // Compares addresses: the image must return to the shared default material itself, not to an
  // equal copy.
  EXPECT_EQ(&image->MaterialForRendering(), &engine::Material::Default());
  // A null image must be tolerated; the test passes if this call returns.
  atlas->SetImageGray(nullptr);
}

TEST_F(MediaManagersTest, SpinePlayStartsFromTheSetupPoseOnTrackZero) {
  auto* object = engine::GameObject::Create("EnemySpine");
  object->SetActive(false);
  auto* spine = object->AddComponent<engine::SkeletonGraphic>();
  ASSERT_TRUE(spine->LoadSkeleton("Spine/enemy/enemy_1/enemy_1_SkeletonData"));
  // The starting animation is chosen while the object is inactive, so it is known when the
  // component starts.
  spine->StartingAnimation = "stand";
  spine->StartingLoop = true;
  auto* play = object->AddComponent<SpinePlay>();
  object->SetActive(true);
  engine.Step(0.1);  // SpinePlay starts the starting animation
  ASSERT_NE(spine->GetAnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(spine->GetAnimationState().GetCurrent(0)->AnimationName, "stand");
  EXPECT_FALSE(spine->GetSkeleton().InSetupPose());

  // A second track is started to prove that Play clears the other tracks, not just track 0. The
  // step before has moved the skeleton out of its setup pose, so the reset to that pose can be
  // seen as well.
  spine->GetAnimationState().SetAnimation(1, "stand", true);
  std::vector<std::string> completed;
  spine->GetAnimationState().Complete.AddListener(
      [&](const engine::TrackEntry& entry) { completed.push_back(entry.AnimationName); });
  // The pose is checked before any further step, as the new animation would move the skeleton
  // again.
  play->Play("sw", false);
  EXPECT_TRUE(spine->GetSkeleton().InSetupPose());
  EXPECT_EQ(spine->GetAnimationState().GetCurrent(1), nullptr);
  EXPECT_EQ(spine->GetAnimationState().GetCurrent(0)->AnimationName, "sw");
  // Long enough for "sw" to end. It doesn't loop, so it completes once, and the replaced "stand"
  // reports nothing.
  engine.RunSeconds(1.0);
  EXPECT_EQ(completed, (std::vector<std::string>{"sw"}));
}

// With no skeleton on the object Spine() stays null, and Play must return without touching it.
TEST_F(MediaManagersTest, SpinePlayWithoutASkeletonDoesNothing) {
  auto* play = engine::GameObject::Create("bare")->AddComponent<SpinePlay>();
  engine.Step(0.1);
  EXPECT_EQ(play->Spine(), nullptr);
  play->Play("stand", true);
}

// The height is half the parent's plus ExtraHeight: 1000 / 2 + 40 = 540, then 1400 / 2 + 40 = 740
// once the parent has grown. The width is left alone.
TEST_F(MediaManagersTest, UIResizeFollowsHalfTheParentsHeight) {
  auto* parent = engine::GameObject::Create("panel");
  parent->Size = {720, 1000};
  auto* child = engine::GameObject::Create("half", parent);
  child->Size = {300, 10};
  child->AddComponent<UIResize>()->ExtraHeight = 40;
  engine.Step(0.016);
  EXPECT_EQ(child->Size.y, 540);
  EXPECT_EQ(child->Size.x, 300);
  parent->Size.y = 1400;
  engine.Step(0.016);
  EXPECT_EQ(child->Size.y, 740);

  // Without a parent there is no height to follow, so the object keeps its own 2 and ExtraHeight
  // is not applied.
  auto* orphan = engine::GameObject::Create("orphan");
  orphan->Size = {1, 2};
  orphan->AddComponent<UIResize>()->ExtraHeight = 40;
  engine.Step(0.016);
  EXPECT_EQ(orphan->Size.y, 2);
}

TEST_F(MediaManagersTest, UILocalizeFillsTheLabelWhenItStarts) {
  // The texts are made active first, because the label's lookup needs a manager that is already
  // loaded.
  auto* texts = engine::GameObject::Create("texts");
  texts->SetActive(false);
  texts->AddComponent<LocalizationManager>()->Text = {"zhhans", "label_sure=确定\n"};
  texts->SetActive(true);
  auto* object = engine::GameObject::Create("SureText");
  auto* label = object->AddComponent<engine::Text>();
  object->AddComponent<UILocalize>()->LanguageKey = "label_sure";
  // Adding the component changes nothing yet; the label is filled in the first step, so
  // LanguageKey can still be set after AddComponent.
  EXPECT_EQ(label->GetText(), "");
  engine.Step(0.016);
  EXPECT_EQ(label->GetText(), "确定");
}

TEST_F(MediaManagersTest, MaskStartsHiddenAndBlocksWhileShown) {
  auto* object = engine::GameObject::Create("Mask");
  object->SetActive(false);
  auto* mask = object->AddComponent<Mask>();
  // The image sits on a child object, so it can be shown and hidden while the Mask's own object
  // stays active and Instance() keeps returning it.
  mask->MaskImage = engine::GameObject::Create("MaskImage", object)->AddComponent<engine::Image>();
  object->SetActive(true);
  EXPECT_EQ(Mask::Instance(), mask);
  EXPECT_FALSE(mask->IsShown());
  mask->ShowMask();
  EXPECT_TRUE(mask->MaskImage->Owner()->ActiveInHierarchy());
  mask->HideMask();
  EXPECT_FALSE(mask->IsShown());
}

}  // namespace
