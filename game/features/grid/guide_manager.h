#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vec.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/features/grid/package_item.h"

namespace zorvik {

class LocalizationManager;
class PackageGrid;

// Walks a brand-new player through the core loop once: buy a hero, buy a second one, merge
// them by dragging one onto the other, then tap the withdrawal button. The overlay uses two
// demonstration cells of its own; only the successful merge touches the real grid, leaving a
// level-2 hero in its second cell. The step reached is stored, so a restart resumes there.
class GuideManager : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  static constexpr const char* ShowGuideRoutine = "ShowGuide";
  static constexpr int LastStep = 4;

  engine::Ref<PackageGrid> Grid;
  engine::Ref<engine::Button> BuyButton;
  engine::Ref<engine::GameObject> Dialog;
  engine::Ref<PackageItem> MergeItem1;
  engine::Ref<PackageItem> MergeItem2;
  engine::Ref<engine::GameObject> DragItem;
  engine::Ref<engine::Text> DialogText;
  engine::Ref<engine::GameObject> DialogBg;
  engine::Ref<engine::Button> DrawButton;
  engine::Ref<engine::GameObject> DrawAni;
  engine::Ref<LocalizationManager> Lang;

  void StartGuide(int step);
  void StopGuide();
  void OnClickBuy();
  void OnClickDrawGuide();
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  int32_t GuideStep() const { return _guideStep; }
  bool IsDraging() const { return _isDraging; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowGuide();
  void LayOutStep();
  void RestoreDemonstration(int step);
  void PlaceDialog(const engine::GameObject* anchor, engine::Vec2 offset);
  std::string StepText(int step) const;

  int32_t _guideStep = 0;
  engine::Vec3 _offset;
  std::string _cellTag = "cell";
  bool _isDraging = false;
  int _buyListener = 0;
  int _drawListener = 0;
};

}  // namespace zorvik
