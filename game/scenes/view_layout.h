#pragma once

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color.h"
#include "game/shell/atlas_manager.h"
#include "game/shell/widget_factory.h"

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

// The close button in the panel's top right corner.
inline engine::Button* MakeCloseButton(engine::GameObject* panel, engine::Vec2 panelSize,
                                       const std::string& name = "CloseBtn") {
  return WidgetFactory::MakeButton(panel, name, {64, 64},
                                   {panelSize.x / 2 - 40, panelSize.y / 2 - 40, 0}, "label_close");
}

}  // namespace zorvik
