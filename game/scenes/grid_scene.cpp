/*
 * Builds the merge grid out of widgets and hands their references to the components that run it.
 * BuildGrid lays the cells on a canvas below the battlefield and puts the buy button, sell zone,
 * hints and drag picture on a second canvas above, then passes the finished grid to BuildGuide,
 * which makes a matching set of cells and buttons on an overlay of its own. In both, the root is
 * switched off first, the parts are built and wired to the component, and the root is switched on
 * last.
 */
#include "game/scenes/grid_scene.h"

#include <string>

#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/hero.h"
#include "game/features/grid/guide_item.h"
#include "game/features/grid/guide_manager.h"
#include "game/features/grid/package_grid.h"
#include "game/features/grid/package_item.h"
#include "game/scenes/battlefield.h"
#include "game/scenes/main_screen_layout.h"
#include "game/scenes/shown_with.h"
#include "game/scenes/view_layout.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float MergeEffSeconds = 0.3f;
// The hand of the merge step slides one cell to the right, as far as MergeItem2.
const std::string GuideDragState = "guide_drag";
constexpr Color BadgeColor{0.25f, 0.2f, 0.45f, 0.9f};

// The parts every cell has; `T` is the cell's component. The object is left hidden.
template <class T>
T* MakeCell(GameObject* parent, const std::string& name, Vec3 position) {
  float size = MainScreenLayout::CellPictureSize;
  engine::Image* background =
      WithArt(WidgetFactory::MakeImage(parent, name, {size, size}, position), "ui_cell");
  GameObject* root = background->Owner();
  root->SetTag("cell");
  root->SetActive(false);

  engine::Image* top = WidgetFactory::MakeImage(root, "TopImage", {96, 96}, {});
  // Left to catch the pointer, this picture would take hits from the background, whose object
  // carries the "cell" tag.
  top->RaycastTarget = false;
  top->Owner()->SetActive(false);
  GameObject* badge =
      WidgetFactory::MakePicture(root, "LevelObj", {48, 32}, {-48, 56, 0}, BadgeColor)->Owner();
  auto* label = WidgetFactory::MakeLabel(badge, "LevelLabel", {48, 32}, {}, "", 22);
  badge->SetActive(false);
  // Eight units larger than the cell, so the frame shows 4 beyond each side.
  GameObject* outline =
      MakeArt(root, "OutLine", {size + 8, size + 8}, {}, "ui_frame_select")->Owner();
  outline->SetActive(false);
  GameObject* effect = WidgetFactory::MakeRect(root, "MergeEff", {size, size}, {});
  auto* animator = effect->AddComponent<engine::Animator>();
  animator->AddState(PackageItem::MergeEffState, MergeEffSeconds);
  // The two pictures start overlapping: 110 wide at -20 and 20, they cover -75 to 35 and -35 to
  // 75.
  engine::Image* image1 = WidgetFactory::MakePicture(effect, "Image1", {110, 110}, {-20, 0, 0});
  engine::Image* image2 = WidgetFactory::MakePicture(effect, "Image2", {110, 110}, {20, 0, 0});
  effect->SetActive(false);

  // PackageItem and GuideItem both pass through here, so each must offer every field assigned
  // below, from CellImage to Image2.
  T* cell = root->AddComponent<T>();
  cell->CellImage = background;
  cell->TopImage = top;
  cell->LevelObj = badge;
  cell->LevelLabel = label;
  cell->OutLine = outline;
  cell->MergeEff = animator;
  cell->Image1 = image1;
  cell->Image2 = image2;
  return cell;
}

// The hero picture on the left of a buy button.
engine::Image* MakeBuyFace(engine::Button* buy) {
  engine::Image* icon =
      WidgetFactory::MakePicture(buy->Owner(), "ItemIcon", {48, 48}, {-120, 0, 0});
  if (AtlasManager* atlas = AtlasManager::Instance())
    icon->SetSprite(atlas->GetRoleSprite("hero_01"));
  return icon;
}

// The guide's pointing hand, moving the way `state` says: a tap or a drag to the next cell.
GameObject* MakeHand(GameObject* parent, const std::string& name, Vec3 position,
                     const std::string& state) {
  GameObject* hand = MakeArt(parent, name, {80, 80}, position, "ui_guide_hand")->Owner();
  auto* animator = hand->AddComponent<engine::Animator>();
  // The drag gets 1.6 seconds and any other state 1; the default must name the state added here,
  // as it is the only one this animator is given.
  animator->AddState(state, state == GuideDragState ? 1.6f : 1.0f, true);
  animator->DefaultState = state;
  return hand;
}

// A picture that follows the finger; it never catches the pointer, so a drop finds what is
// beneath it.
GameObject* MakeDragPicture(GameObject* parent) {
  GameObject* drag = WidgetFactory::MakeRect(parent, "DragItem", {130, 130}, {});
  WidgetFactory::MakePicture(drag, "Image", {130, 130}, {});
  drag->SetActive(false);
  return drag;
}

// A hero for a guide cell, left inactive with its figure set to start in "stand". AttackStart lies
// 60 above the root, which itself sits 10 above the cell's centre, so 70 above that centre.
Hero* MakeGuideHero(GameObject* cell) {
  GameObject* root = WidgetFactory::MakeRect(cell, "Hero", {140, 140}, {0, 10, 0});
  root->SetActive(false);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState("hero", 1.0f, true);
  animator->AddState("hero2", 0.25f);
  root->AddComponent<Combat>();
  GameObject* figure = WidgetFactory::MakeRect(root, "Spine", {}, {});
  auto* spine = figure->AddComponent<engine::SkeletonGraphic>();
  spine->StartingAnimation = "stand";
  spine->StartingLoop = true;
  auto* hero = root->AddComponent<Hero>();
  hero->Animator = animator;
  hero->HeroSpine = spine;
  hero->AttackStart = WidgetFactory::MakeRect(root, "AttackStart", {}, {0, 60, 0});
  return hero;
}

// Builds the first-time guide over the grid. Its buttons and cells are copies laid at the same
// places as the real ones, so a change to a shared position in MainScreenLayout or
// BattlefieldLayout moves both together.
void BuildGuide(PackageGrid* grid) {
  using engine::Canvas;
  GameObject* canvas = WidgetFactory::MakeCanvas("GuideCanvas", 0);
  // The dimmed overlay catches every touch that is not meant for the guide.
  engine::Image* backdrop = WidgetFactory::MakeImage(
      canvas, "Guide", {Canvas::ReferenceWidth, Canvas::ReferenceHeight}, {}, {0, 0, 0, 0.45f});
  GameObject* overlay = backdrop->Owner();
  overlay->SetActive(false);

  auto* buy = WidgetFactory::MakeButton(overlay, "BuyButton", MainScreenLayout::BuyButtonSize,
                                        MainScreenLayout::BuyButton);
  MakeBuyFace(buy);
  WidgetFactory::MakeLabel(buy->Owner(), "BuyItemLabel", {200, 48}, {30, 0, 0}, "label_guide_buy");
  MakeHand(buy->Owner(), "Hand", {148, 10, 0}, "guide_hand");
  buy->Owner()->SetActive(false);

  // Slots 1 and 2 match the grid cells named "1" and "2", so these two cells lie right over them.
  GuideItem* first = MakeCell<GuideItem>(overlay, "MergeItem1", BattlefieldLayout::CellPosition(1));
  first->Hero = MakeGuideHero(first->Owner());
  GuideItem* second =
      MakeCell<GuideItem>(overlay, "MergeItem2", BattlefieldLayout::CellPosition(2));
  second->Hero = MakeGuideHero(second->Owner());
  // The hand starts 30 right of and 40 below the centre of the first cell. It is a sibling of both
  // cells, made after them, so it draws over them but would not hide with the second one by
  // itself.
  GameObject* dragHand = MakeHand(
      overlay, "DragHand", BattlefieldLayout::CellPosition(1) + Vec3{30, -40, 0}, GuideDragState);
  dragHand->SetActive(false);
  auto* follow = overlay->AddComponent<ShownWith>();
  follow->Target = second->Owner();
  follow->Follower = dragHand;

  // Same size, place and label as the main page's WithdrawBtn.
  auto* draw = WidgetFactory::MakeButton(overlay, "DrawButton", MainScreenLayout::FeatureButtonSize,
                                         MainScreenLayout::WithdrawButton, "label_withdraw");
  draw->Owner()->SetActive(false);

  GameObject* dialog = WidgetFactory::MakeRect(overlay, "Dialog", {360, 150}, {});
  GameObject* dialogBg = MakeArt(dialog, "DialogBg", {360, 150}, {}, "ui_bubble")->Owner();
  auto* dialogText = WidgetFactory::MakeLabel(dialog, "DialogText", {320, 100}, {0, 12, 0}, "", 24);
  dialogText->SetColor(Color::Black());
  dialog->SetActive(false);
  // After the bubble, so that the hand points at the withdrawal button over it.
  GameObject* drawAni = MakeHand(
      overlay, "DrawAni", MainScreenLayout::WithdrawButton + Vec3{-10, -70, 0}, "guide_hand");
  drawAni->SetActive(false);

  auto* guide = overlay->AddComponent<GuideManager>();
  guide->Grid = grid;
  guide->BuyButton = buy;
  guide->Dialog = dialog;
  guide->MergeItem1 = first;
  guide->MergeItem2 = second;
  // Made last among the overlay's children, so the picture being dragged draws over the rest.
  guide->DragItem = MakeDragPicture(overlay);
  guide->DialogText = dialogText;
  guide->DialogBg = dialogBg;
  guide->DrawButton = draw;
  guide->DrawAni = drawAni;
  overlay->SetActive(true);
}
}  // namespace

GameObject* BuildGrid() {
  using engine::Canvas;
  // Beneath the battlefield: the heroes stand on their cells.
  GameObject* cellsCanvas = WidgetFactory::MakeCanvas("GridCanvas", -1);
  GameObject* root = WidgetFactory::MakeRect(cellsCanvas, "Grid",
                                             {Canvas::ReferenceWidth, Canvas::ReferenceHeight});
  // Off while the cells and references are put in place, so PackageGrid is not active with half
  // its fields set.
  root->SetActive(false);
  auto* grid = root->AddComponent<PackageGrid>();
  for (int i = 0; i < BattlefieldLayout::HeroSlotCount; ++i) {
    PackageItem* cell =
        MakeCell<PackageItem>(root, std::to_string(i), BattlefieldLayout::CellPosition(i));
    // Name, Index, position and place in Cells all come from the same i: cell 3 is "3", has Index
    // 3 and is Cells[3].
    cell->Index = i;
    cell->Owner()->SetActive(true);
    grid->Cells.emplace_back(cell);
  }

  GameObject* top = WidgetFactory::MakeCanvas("GridTopCanvas", 0);
  auto* buy = WidgetFactory::MakeButton(top, "BuyBtn", MainScreenLayout::BuyButtonSize,
                                        MainScreenLayout::BuyButton);
  grid->BuyBtn = buy;
  grid->BuyItemLabel =
      WidgetFactory::MakeLabel(buy->Owner(), "BuyItemLabel", {200, 48}, {30, 0, 0}, "");
  grid->ItemIcon = MakeBuyFace(buy);

  // An image and not a picture, since a dragged item must find this tagged object under the
  // pointer.
  engine::Image* sell = WidgetFactory::MakeImage(
      top, "SellObj", {320, 120}, MainScreenLayout::SellZone, {0.85f, 0.25f, 0.2f, 0.85f});
  sell->Owner()->SetTag("sell");
  WidgetFactory::MakeLabel(sell->Owner(), "Text", {300, 100}, {}, "label_sell");
  sell->Owner()->SetActive(false);
  grid->SellObj = sell->Owner();

  GameObject* buyGuide =
      MakeHand(top, "BuyGuide", MainScreenLayout::BuyButton + Vec3{148, 10, 0}, "guide_hand");
  buyGuide->SetActive(false);
  grid->BuyGuide = buyGuide;
  GameObject* mergeGuide = MakeArt(top, "MergeGuide", {80, 80}, {}, "ui_guide_hand")->Owner();
  mergeGuide->SetActive(false);
  grid->MergeGuide = mergeGuide;
  grid->DragItem = MakeDragPicture(top);

  // The grid goes live before the guide is built, and the guide keeps a reference to it.
  root->SetActive(true);
  BuildGuide(grid);
  return root;
}

}  // namespace zorvik
