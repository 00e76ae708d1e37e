/*
 * Builds the roulette page: a wheel with eight reward slots, a pointer, a start button and a
 * blocker. The slots are children of the wheel, so turning that one object carries them all, while
 * the pointer and the button hang on the panel and stay still. RouletteView gets the parts through
 * its fields.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "game/features/activities/roulette_view.h"
#include "game/scenes/event_layouts.h"
#include "game/scenes/view_layout.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace event_layout;

constexpr float WheelSize = 560;
// A slot is 170 high, so it reaches from 105 to 275 along the radius: clear of the button's
// half-width of 88 and inside the wheel's radius of 280.
constexpr float ItemRadius = 190;

// Slot i sits i x 45 degrees clockwise from the top, so that turning the wheel i x 45 degrees
// (anticlockwise) brings it under the pointer.
RouletteItem* MakeSlot(GameObject* wheel, int index) {
  float degrees = RouletteView::SlotDegrees * static_cast<float>(index);
  float radians = degrees * std::numbers::pi_v<float> / 180;
  // Sine gives x and cosine y because the angle starts at the top: slot 2, at 90 degrees, lands at
  // {190, 0}.
  GameObject* object =
      WidgetFactory::MakeRect(wheel, "Item" + std::to_string(index), {150, 170},
                              {ItemRadius * std::sin(radians), ItemRadius * std::cos(radians), 0});
  // Tilted so that its top points outwards, the slot stands upright once it is under the pointer.
  object->LocalRotation = -degrees;
  auto* item = object->AddComponent<RouletteItem>();
  item->Icon = WidgetFactory::MakePicture(object, "Icon", {96, 96}, {0, 22, 0});
  item->RewardName = MakePanelText(object, "RewardName", {140, 34}, {0, -52, 0}, 22);
  return item;
}
}  // namespace

GameObject* BuildRouletteView(GameObject* parent) {
  constexpr Vec2 PanelSize{680, 1080};
  GameObject* panel = nullptr;
  auto* view =
      MakeViewPage<RouletteView>(parent, "ui_roulette", PanelSize, panel, "label_roulette_title");
  view->LeaveCount = MakePanelText(panel, "LeaveCount", {560, 40}, {0, 400, 0}, 28);

  GameObject* table =
      MakeSprite(panel, "Table", "ui_roulette_wheel", {WheelSize, WheelSize}, {0, 40, 0})->Owner();
  view->Table = table;
  for (int index = 0; index < 8; ++index) view->Items.emplace_back(MakeSlot(table, index));
  // The centre is 336, so the tip reaches down to 288, over the wheel's edge at 320.
  MakeSprite(panel, "Pointer", "ui_roulette_pointer", {70, 96}, {0, 40 + WheelSize / 2 + 16, 0});

  engine::Button* go = WidgetFactory::MakeButton(panel, "Go", {176, 176}, {0, 40, 0});
  UseSprite(go->Owner()->GetComponent<engine::Image>(), "ui_roulette_go");
  view->Go = go;
  view->GoText =
      WidgetFactory::MakeLabel(go->Owner(), "GoText", {90, 50}, {3, 0, 0}, "label_roulette_go", 36)
          ->Owner();
  view->AdObj = MakeSprite(go->Owner(), "AdObj", "ui_roulette_ad", {40, 40}, {-40, 0, 0})->Owner();

  MakePanelText(panel, "Rule", {600, 80}, {0, -360, 0}, 22)
      ->SetText(LocalizationManager::GetStringOf("label_roulette_rule"));
  view->BackBtn = MakeCloseButton(panel, PanelSize, "BackBtn");
  // Made last and on the page itself, so it lies over the panel and its buttons.
  view->BigMask = MakeBlocker(view->Owner(), "BigMask");
  return view->Owner();
}

}  // namespace zorvik
