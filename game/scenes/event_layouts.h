#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/view_catalog.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

// The layouts of the event views: "ui_sevengoal", "ui_roulette" and "ui_winPhone".
engine::GameObject* BuildSevenGoalView(engine::GameObject* parent);
engine::GameObject* BuildRouletteView(engine::GameObject* parent);
engine::GameObject* BuildWinPhoneView(engine::GameObject* parent);

namespace event_layout {

inline constexpr engine::Color CardColor{1, 0.88f, 0.7f, 1};
inline constexpr engine::Color RedPointColor{0.9f, 0.1f, 0.1f, 1};

inline void UseSprite(engine::Image* image, const std::string& sprite) {
  if (AtlasManager* atlas = AtlasManager::Instance()) image->SetSprite(atlas->GetSprite(sprite));
}

// A picture of an atlas sprite that leaves the pointer to what lies below it.
inline engine::Image* MakeSprite(engine::GameObject* parent, const std::string& name,
                                 const std::string& sprite, engine::Vec2 size,
                                 engine::Vec3 position = {}) {
  engine::Image* image = WidgetFactory::MakePicture(parent, name, size, position);
  UseSprite(image, sprite);
  return image;
}

// A full-screen catcher of every touch, hidden until the view needs to block its buttons.
inline engine::GameObject* MakeBlocker(engine::GameObject* view, const std::string& name) {
  engine::GameObject* blocker =
      WidgetFactory::MakeImage(view, name, {720, 1280}, {}, {0, 0, 0, 0.01f})->Owner();
  blocker->SetActive(false);
  return blocker;
}

}  // namespace event_layout
}  // namespace zorvik
