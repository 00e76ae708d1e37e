#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/features/grid/package_item.h"

namespace zorvik {

class PackageItemContainer;
struct HeroConfig;

// The merge grid on the main screen: the buy button spends one energy for a hero of a random
// low level; dragging a hero onto an empty cell moves it, onto a different hero swaps the two,
// onto an equal hero merges them, and onto the sell zone offers it for money. It also drops a
// red bag into a free cell every few minutes, refills energy and, for new players, shows two
// idle hints.
class PackageGrid : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  static constexpr int MaxLevel = 72;
  static constexpr float DragCoolDownSeconds = 0.6f;
  static constexpr float MergeGuideSpeed = 200;
  static constexpr int RewardEnergy = 5;

  std::vector<engine::Ref<PackageItem>> Cells;
  // The picture that follows the finger; its child image shows the dragged hero.
  engine::Ref<engine::GameObject> DragItem;
  engine::Ref<engine::Button> BuyBtn;
  engine::Ref<engine::Text> BuyItemLabel;
  engine::Ref<engine::Image> ItemIcon;
  engine::Ref<engine::GameObject> SellObj;
  engine::Ref<engine::GameObject> BuyGuide;
  engine::Ref<engine::GameObject> MergeGuide;

  int32_t GuideStopSeconds = 0;
  int32_t GuideMaxLevel = 0;
  int32_t RewardEnergLevel = 0;

  void OnClickBuyBtn();
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  int GetMoneyItemTime() const;
  int GetNextBuyLevel() const;
  int GetCellIndex(const engine::PointerEventData& eventData) const;
  void SetItemNormal(PackageItem* item);
  void SetItemCell(PackageItem* item);
  void SellItem();
  void MergeItem(PackageItem* target);
  void MergeSameItem();
  bool GetFreeEnergy();
  void LevelUpLowCell();
  void CheckBuyFullAd();
  void CheckMergeFullAd();
  void CheckMergeRedPocket();
  void RefreshBuyItemInfo();

  int32_t CurrentBuyLevel() const { return _currentBuyLevel; }
  bool IsDraging() const { return _isDraging; }
  float DragTime() const { return _dragTime; }
  float MoneyItemMaxTime() const { return _moneyItemMaxTime; }
  int32_t MaxEnergy() const { return _maxEnergy; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitValues();
  void UpdateHints(float deltaTime);
  bool FindMergePair();
  void HideOutLines();
  void HideDragParts();
  // Lands the dragged hero where the drag ended; false when it went back from something other
  // than a cell or the sell zone, or from its own cell (the cells are not refreshed then).
  bool Drop(PackageItem* original, const engine::PointerEventData& eventData);
  void MoveItem(PackageItem* from, PackageItem* to);
  void SwapItems(PackageItem* first, PackageItem* second);
  void PutBack();
  const HeroConfig* CurrentHeroRow() const;

  PackageItemContainer* _itemContainer = nullptr;
  float _dragTime = 0;
  std::string _cellTag = "cell";
  std::string _sellTag = "sell";
  engine::Ref<PackageItem> _originalItem;
  bool _isDraging = false;
  int32_t _currentBuyLevel = 1;
  float _moneyItemTime = 0;
  float _moneyItemMaxTime = 1000;
  float _createEnergyTime = 0;
  float _createEnergyMaxTime = 0;
  int32_t _maxEnergy = 0;
  float _buyTime = 0;
  float _mergeTime = 0;
  engine::Vec2 _from;
  engine::Vec2 _to;
  int _buyListener = 0;
};

}  // namespace zorvik
