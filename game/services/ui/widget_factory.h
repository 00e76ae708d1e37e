#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

// Small builders for view layouts: positions are local canvas units from the parent's centre.
class WidgetFactory {
 public:
  static engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                                      engine::Vec2 size, engine::Vec3 position = {});
  // A picture or a plain coloured panel; it catches the pointer.
  static engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                                  engine::Vec2 size, engine::Vec3 position = {},
                                  engine::Color color = engine::Color::White());
  // A picture that leaves the pointer to what lies below it (decorations, counters, effects).
  static engine::Image* MakePicture(engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 size, engine::Vec3 position = {},
                                    engine::Color color = engine::Color::White());
  // A root object with a canvas; a higher sorting order draws over and takes the pointer first.
  static engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
  // A label showing the localised text of `languageKey` (nothing when it is empty).
  static engine::Text* MakeLabel(engine::GameObject* parent, const std::string& name,
                                 engine::Vec2 size, engine::Vec3 position,
                                 const std::string& languageKey, int fontSize = 28);
  // An image with a button on it and, for a non-empty key, a label child named "Text".
  static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 size, engine::Vec3 position,
                                    const std::string& labelKey = "");
};

}  // namespace zorvik
