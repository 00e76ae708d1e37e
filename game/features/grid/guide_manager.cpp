/*
 * Runs the first-time guide as a state machine over _guideStep, from 1 to LastStep. StartGuide
 * records a step and schedules its layout; buying and dragging act only while the step matches,
 * and their success starts the next one. The player record supplies the step to resume at in Start
 * and, through InGuide, the overlay's visibility in Update. A tap on the draw button opens the
 * withdrawal view and ends the guide from whatever step it is on.
 */
#include "game/features/grid/guide_manager.h"

#include <cmath>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_utility.h"
#include "game/features/grid/current_player.h"
#include "game/features/grid/package_grid.h"
#include "game/features/grid/package_item_container.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void GuideManager::Awake() {
  Lang = LocalizationManager::Instance();
}

void GuideManager::Start() {
  if (engine::Button* buy = BuyButton.Get())
    _buyListener = buy->OnClick.AddListener([this] { OnClickBuy(); });
  if (engine::Button* draw = DrawButton.Get())
    _drawListener = draw->OnClick.AddListener([this] { OnClickDrawGuide(); });
  if (!Lang) Lang = LocalizationManager::Instance();
  PlayerData* player = CurrentPlayer();
  if (player && player->InGuide) {
    // Must come first: StartGuide only lays out the step and does not fill the demonstration
    // cells.
    RestoreDemonstration(player->GuideStep);
    StartGuide(player->GuideStep);
  }
}

void GuideManager::OnDestroy() {
  if (engine::Button* buy = BuyButton.Get()) buy->OnClick.RemoveListener(_buyListener);
  if (engine::Button* draw = DrawButton.Get()) draw->OnClick.RemoveListener(_drawListener);
}

void GuideManager::Update() {
  PlayerData* player = CurrentPlayer();
  bool inAudit = SDKManager::Instance() && SDKManager::Instance()->InAudit();
  // Hiding the overlay also ends these updates: once finished, the guide stays hidden.
  Owner()->SetActive(player && player->InGuide && !inAudit);
}

// A restart resumes at the stored step, so the demonstration heroes bought before it are put
// back first.
void GuideManager::RestoreDemonstration(int step) {
  // Step 1 has nothing bought yet, and step 4 hides both cells. Resuming at 2 fills the first
  // cell; resuming at 3 fills both.
  if (step < 2 || step >= LastStep) return;
  if (PackageItem* first = MergeItem1.Get()) {
    first->Init(ItemType::Item, 1, 0);
    first->Owner()->SetActive(true);
  }
  if (PackageItem* second = MergeItem2.Get(); second && step == 3) {
    second->Init(ItemType::Item, 1, 0);
    second->Owner()->SetActive(true);
  }
}

// Saves the step before its layout appears, so closing the game at any point in the step resumes
// at that same step.
void GuideManager::StartGuide(int step) {
  _guideStep = step;
  if (PlayerData* player = CurrentPlayer()) player->GuideStep = step;
  SaveCurrentPlayer();
  SDKManager::Guide(step);
  // A layout still waiting for its end of frame is dropped, so two quick step changes give one
  // layout, for the later step.
  StopRoutine(ShowGuideRoutine);
  StartRoutine(ShowGuide(), ShowGuideRoutine);
}

void GuideManager::StopGuide() {
  // With -1 none of the step checks match, so clicks on buy, drags and layouts do nothing from
  // here on. Clearing InGuide below makes the next Update hide the overlay.
  _guideStep = -1;
  if (PlayerData* player = CurrentPlayer()) {
    player->InGuide = false;
    player->GuideStep = -1;
  }
  SaveCurrentPlayer();
  StopRoutine(ShowGuideRoutine);
}

// Runs one frame after the step starts, so the layout sees what the starting action showed or
// hid.
engine::Routine GuideManager::ShowGuide() {
  co_await engine::EndOfFrame();
  Owner()->SetActive(true);
  SetShown(Dialog, true);
  LayOutStep();
}

// Builds the key from the step, so step 3 reads "guide_3".
std::string GuideManager::StepText(int step) const {
  std::string key = "guide_" + std::to_string(step);
  LocalizationManager* lang = Lang.Get();
  return lang ? lang->GetString(key) : LocalizationManager::GetStringOf(key);
}

void GuideManager::PlaceDialog(const engine::GameObject* anchor, engine::Vec2 offset) {
  engine::GameObject* dialog = Dialog.Get();
  if (!dialog || !anchor) return;
  // Offsets are in canvas units; the world is in screen pixels.
  engine::Vec3 scale = Owner()->LossyScale();
  // With a canvas scale of 0.5, the offset {-27, 137} of the buy steps moves the dialog 13.5
  // pixels left and 68.5 up from its anchor.
  engine::Vec3 at = anchor->Position();
  dialog->SetPosition({at.x + offset.x * scale.x, at.y + offset.y * scale.y, 0});
}

void GuideManager::LayOutStep() {
  if (_guideStep < 1 || _guideStep > LastStep) return;
  if (engine::Text* text = DialogText.Get()) text->SetText(StepText(_guideStep));
  engine::GameObject* buy = ObjectOf(BuyButton);
  engine::GameObject* second = ObjectOf(MergeItem2);
  engine::GameObject* draw = ObjectOf(DrawButton);
  switch (_guideStep) {
    // Both purchases use the same button and dialog place; only the text differs.
    case 1:
    case 2:
      SetShown(BuyButton, true);
      PlaceDialog(buy, {-27, 137});
      break;
    case 3:
      SetShown(MergeItem1, true);
      SetShown(MergeItem2, true);
      SetShown(BuyButton, false);
      PlaceDialog(second, {-40, 136});
      break;
    case 4:
      SetShown(DrawButton, true);
      SetShown(DrawAni, true);
      SetShown(BuyButton, false);
      SetShown(MergeItem1, false);
      SetShown(MergeItem2, false);
      // Below the hand that points at the button, so the hand covers none of the text.
      PlaceDialog(draw, {-110, -190});
      // The bubble hangs below its anchor here: half turns about the vertical axis and the
      // screen's axis together mirror it top to bottom.
      if (engine::GameObject* bg = DialogBg.Get()) bg->LocalScale.y = -std::abs(bg->LocalScale.y);
      // This shift is relative, so a second layout of step 4 would lower the text by another 30
      // units, while the negated absolute value above gives the same scale however often it runs.
      if (engine::Text* text = DialogText.Get())
        text->Owner()->LocalPosition = text->Owner()->LocalPosition + engine::Vec3{0, -30, 0};
      break;
  }
}

void GuideManager::OnClickBuy() {
  PlayerData* player = CurrentPlayer();
  if (!player || !player->InGuide) return;
  // The first purchase fills the first cell and the second fills the second. On other steps there
  // is no cell, and the click is ignored.
  PackageItem* cell = _guideStep == 1   ? MergeItem1.Get()
                      : _guideStep == 2 ? MergeItem2.Get()
                                        : nullptr;
  if (!cell) return;
  cell->Init(ItemType::Item, 1, 0);
  cell->Owner()->SetActive(true);
  StartGuide(_guideStep + 1);
}

void GuideManager::OnBeginDrag(engine::PointerEventData& eventData) {
  const engine::RaycastResult& hit = eventData.CurrentRaycast;
  PackageItem* first = MergeItem1.Get();
  // The drag must begin on the first cell: the second cannot be picked up, and objects are told
  // apart by name.
  if (!hit.IsValid() || hit.Tag() != _cellTag || _guideStep != 3 || !first ||
      !first->Owner()->ActiveSelf() || hit.Name() != first->Owner()->Name())
    return;
  engine::Vec3 point;
  if (!engine::RectUtility::ScreenPointToWorldPointInRectangle(*first->Owner(), eventData.Position,
                                                               point))
    point = first->Owner()->Position();
  // Keeps the distance between the finger and the cell's centre, so the picture does not jump when
  // the drag starts. If the point cannot be projected, the centre stands in for it and the offset
  // is zero.
  _offset = first->Owner()->Position() - point;
  if (engine::GameObject* drag = DragItem.Get()) {
    // The picture is copied while the cell still holds its hero, before it is emptied below.
    if (auto* picture = drag->GetComponentInChildren<engine::Image>(true))
      picture->SetSprite(first->GetItemSprite());
    drag->SetPosition(first->Owner()->Position());
    drag->SetActive(true);
  }
  // Level and SubType are passed on unchanged, because a failed drop reads them back from the cell
  // to restore the hero.
  first->Init(ItemType::Cell, first->Level, first->SubType);
  _isDraging = true;
}

void GuideManager::OnDrag(engine::PointerEventData& eventData) {
  engine::GameObject* drag = DragItem.Get();
  if (_guideStep != 3 || !_isDraging || !drag) return;
  engine::Vec3 point;
  if (engine::RectUtility::ScreenPointToWorldPointInRectangle(*drag, eventData.Position, point))
    drag->SetPosition(point + _offset);
}

void GuideManager::OnEndDrag(engine::PointerEventData& eventData) {
  // Hidden before any check, so the dragged picture goes away wherever and on whatever step the
  // drag ends.
  SetShown(DragItem, false);
  PackageItem* first = MergeItem1.Get();
  PackageItem* second = MergeItem2.Get();
  if (_guideStep == 3 && _isDraging && first && second) {
    const engine::RaycastResult& hit = eventData.CurrentRaycast;
    if (hit.IsValid() && hit.Name() == second->Owner()->Name()) {
      second->LevelUp(nullptr);
      first->Owner()->SetActive(false);
      // Starting step 4 also saves, but the level is raised after it, hence the second save below.
      StartGuide(4);
      PackageGrid* grid = Grid.Get();
      // Index 1 is the second cell, so the grid needs at least two. The package index is refreshed
      // because the cell is filled directly and not through the container.
      if (grid && grid->Cells.size() > 1) {
        if (PackageItem* cell = grid->Cells[1].Get()) cell->Init(ItemType::Item, 2, 0);
        PackageItemContainer::Instance().RefreshPackageDic();
      }
      if (PlayerData* player = CurrentPlayer()) player->Level += 1;
      SaveCurrentPlayer();
    } else {
      // Any other drop puts the hero back and leaves the step at 3, so the player can try again.
      first->Init(ItemType::Item, first->Level, first->SubType);
    }
  }
  _isDraging = false;
}

void GuideManager::OnClickDrawGuide() {
  if (UIManager* ui = UIManager::Instance()) ui->ShowUI("ui_withdraw", {});
  StopGuide();
}

}  // namespace zorvik
