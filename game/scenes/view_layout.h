#pragma once

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/shell/widget_factory.h"

namespace zorvik {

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
