#pragma once

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

// Gives an image a picture of the interface atlas.
inline engine::Image* WithArt(engine::Image* image, const std::string& sprite) {
  if (AtlasManager* atlas = AtlasManager::Instance()) image->SetSprite(atlas->GetSprite(sprite));
  return image;
}

// A picture of the interface atlas that leaves the pointer to what lies below it.
inline engine::Image* MakeArt(engine::GameObject* parent, const std::string& name,
                              engine::Vec2 size, engine::Vec3 position, const std::string& sprite) {
  return WithArt(WidgetFactory::MakePicture(parent, name, size, position), sprite);
}

// The shared look of the game's views: a dimmed page with a light panel in the middle.
inline constexpr engine::Color ViewPanelColor{1, 0.96f, 0.88f, 1};

// The view's object: a dimmed backdrop that covers the screen and catches every touch around a
// panel named "Panel" (returned in `panel`), with the view's title at the panel's top.
template <class View>
View* MakeViewPage(engine::GameObject* parent, const std::string& name, engine::Vec2 panelSize,
                   engine::GameObject*& panel, const std::string& titleKey = "") {
  using engine::Canvas;
  engine::GameObject* view =
      WidgetFactory::MakeImage(parent, name, {Canvas::ReferenceWidth, Canvas::ReferenceHeight}, {},
                               {0, 0, 0, 0.6f})
          ->Owner();
  panel = WidgetFactory::MakeImage(view, "Panel", panelSize, {}, ViewPanelColor)->Owner();
  if (!titleKey.empty())
    WidgetFactory::MakeLabel(panel, "Title", {std::min(600.0f, panelSize.x - 80), 60},
                             {0, panelSize.y / 2 - 50, 0}, titleKey, 36);
  return view->AddComponent<View>();
}

// A label the view fills in, dark on the light panel.
inline engine::Text* MakePanelText(engine::GameObject* parent, const std::string& name,
                                   engine::Vec2 size, engine::Vec3 position, int fontSize) {
  auto* text = WidgetFactory::MakeLabel(parent, name, size, position, "", fontSize);
  text->SetColor(engine::Color::Black());
  return text;
}

// An amount followed by its unit ("118" "金币"): the number, right aligned, ends where the
// smaller unit begins, a little right of `position`. Returns the number; the unit is the
// sibling named after it with "Unit" appended (empty `unitKey`: filled in later).
inline engine::Text* MakeAmount(engine::GameObject* parent, const std::string& name,
                                engine::Vec2 size, engine::Vec3 position, int fontSize,
                                const std::string& unitKey,
                                engine::Color color = engine::Color::Black()) {
  float split = position.x + fontSize * 0.45f;
  float half = size.x / 2;
  auto* number = WidgetFactory::MakeLabel(
      parent, name, {half + fontSize * 0.45f, size.y},
      {split - (half + fontSize * 0.45f) / 2, position.y, position.z}, "", fontSize);
  number->Align = engine::Text::Alignment::Right;
  number->SetColor(color);
  int unitSize = std::max(14, fontSize * 2 / 3);
  auto* unit = WidgetFactory::MakeLabel(parent, name + "Unit", {half, size.y},
                                        {split + 4 + half / 2, position.y - fontSize * 0.1f, 0},
                                        unitKey, unitSize);
  unit->Align = engine::Text::Alignment::Left;
  unit->SetColor(color);
  return number;
}

// The close button in the panel's top right corner.
inline engine::Button* MakeCloseButton(engine::GameObject* panel, engine::Vec2 panelSize,
                                       const std::string& name = "CloseBtn") {
  return WidgetFactory::MakeButton(panel, name, {64, 64},
                                   {panelSize.x / 2 - 40, panelSize.y / 2 - 40, 0}, "label_close");
}

// A progress bar: a dark track with a golden fill, empty until its value is set.
inline engine::Slider* MakeBar(engine::GameObject* parent, const std::string& name,
                               engine::Vec2 size, engine::Vec3 position) {
  auto* bar = WidgetFactory::MakeImage(parent, name, size, position, {0.1f, 0.1f, 0.1f, 0.5f});
  bar->RaycastTarget = false;
  auto* slider = bar->Owner()->AddComponent<engine::Slider>();
  engine::Image* fill =
      WidgetFactory::MakePicture(bar->Owner(), "Fill", size, {}, {1, 0.8f, 0.2f, 1});
  slider->FillRect = fill->Owner();
  // Lays the fill out even though the value does not change, so that it starts empty.
  slider->SetValueWithoutNotify(0);
  return slider;
}

// A vertical list: the scroll area and, under it, the content that holds the entries.
inline engine::ScrollRect* MakeList(engine::GameObject* panel, const std::string& name,
                                    const std::string& contentName, engine::Vec2 size,
                                    engine::Vec3 position) {
  engine::GameObject* area =
      WidgetFactory::MakeImage(panel, name, size, position, {0, 0, 0, 0.05f})->Owner();
  auto* scroll = area->AddComponent<engine::ScrollRect>();
  scroll->Content = WidgetFactory::MakeRect(area, contentName, size);
  return scroll;
}

}  // namespace zorvik
