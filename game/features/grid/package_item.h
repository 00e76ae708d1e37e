#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/sprites/sprite.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/grid/item_type.h"

namespace zorvik {

class AtlasManager;
class LocalizationManager;

// One cell of the merge grid: empty, a hero of some level or a red bag. Cell i is also hero
// slot i of the battle, so every change of a hero here is mirrored on the battlefield.
class PackageItem : public engine::Component {
 public:
  static constexpr const char* MergeEffState = "fx_ui_heti1";
  static constexpr double MergeSeconds = 0.3;

  ItemType CurrentType = ItemType::Cell;
  engine::Ref<engine::Image> CellImage;
  engine::Ref<engine::Image> TopImage;
  engine::Ref<engine::GameObject> LevelObj;
  engine::Ref<engine::Text> LevelLabel;
  int32_t Index = 0;
  int32_t Level = 0;
  int32_t SubType = 0;
  engine::Ref<engine::GameObject> OutLine;
  engine::Ref<engine::Animator> MergeEff;
  engine::Ref<engine::Image> Image1;
  engine::Ref<engine::Image> Image2;
  std::string BagSp_1 = "ui_icon_hb_1";

  void Init(ItemType type, int level, int subType);
  void HideItemTrans();
  virtual void ShowItemTrans();
  void BindRedBagValue(int subType);
  engine::SpritePtr GetItemSprite() const;
  void ShowOutLine();
  void HideOutLine();
  // The merge step: the effect plays, and after MergeSeconds the cell is one level higher.
  void PlayEff(std::function<void()> onFinish);
  void LevelUp(std::function<void()> onFinish);
  void OnClickBag();

  bool ClickBag() const { return _clickBag; }

 protected:
  void Awake() override;
  void ShowLevelBadge();
  void SetTopImageTouchable(bool touchable);
  AtlasManager* Atlas() const;

 private:
  engine::Routine MergeStep(std::function<void()> onFinish);
  void ClearBag();

  engine::Ref<AtlasManager> _atlas;
  engine::Ref<LocalizationManager> _lang;
  bool _clickBag = false;
};

}  // namespace zorvik
