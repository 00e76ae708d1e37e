/*
 * Builds the objects of a view layout in layers: a bare rectangle comes first, an image or a label
 * is a rectangle with one component more, and a button is an image with a button on it. Each call
 * attaches its object to the given parent and returns the object or the component that callers go
 * on to adjust.
 */
#include "game/services/ui/widget_factory.h"

#include "engine/ui/canvas.h"
#include "game/services/ui/ui_localize.h"

namespace zorvik {

engine::GameObject* WidgetFactory::MakeRect(engine::GameObject* parent, const std::string& name,
                                            engine::Vec2 size, engine::Vec3 position) {
  auto* object = engine::GameObject::Create(name, parent);
  object->Size = size;
  object->LocalPosition = position;
  return object;
}

engine::Image* WidgetFactory::MakePicture(engine::GameObject* parent, const std::string& name,
                                          engine::Vec2 size, engine::Vec3 position,
                                          engine::Color color) {
  engine::Image* image = MakeImage(parent, name, size, position, color);
  // This flag is the one difference from MakeImage: with it off, a decoration laid over a button
  // does not take the button's presses.
  image->RaycastTarget = false;
  return image;
}

engine::GameObject* WidgetFactory::MakeCanvas(const std::string& name, int sortingOrder) {
  // No parent is given, so the canvas starts a tree of its own.
  engine::GameObject* root = engine::GameObject::Create(name);
  root->AddComponent<engine::Canvas>()->SortingOrder = sortingOrder;
  return root;
}

engine::Image* WidgetFactory::MakeImage(engine::GameObject* parent, const std::string& name,
                                        engine::Vec2 size, engine::Vec3 position,
                                        engine::Color color) {
  auto* image = MakeRect(parent, name, size, position)->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Text* WidgetFactory::MakeLabel(engine::GameObject* parent, const std::string& name,
                                       engine::Vec2 size, engine::Vec3 position,
                                       const std::string& languageKey, int fontSize) {
  auto* object = MakeRect(parent, name, size, position);
  auto* label = object->AddComponent<engine::Text>();
  label->FontSize = fontSize;
  // Without a key no UILocalize is added, so the caller sets the text itself, as a counter or a
  // player's name needs.
  if (!languageKey.empty()) object->AddComponent<UILocalize>()->LanguageKey = languageKey;
  return label;
}

engine::Button* WidgetFactory::MakeButton(engine::GameObject* parent, const std::string& name,
                                          engine::Vec2 size, engine::Vec3 position,
                                          const std::string& labelKey) {
  auto* image = MakeImage(parent, name, size, position);
  auto* button = image->Owner()->AddComponent<engine::Button>();
  // The button's target graphic is the image on its own object.
  button->TargetGraphic = image;
  // The label has the button's full size and no offset, so it covers the same area as the image.
  if (!labelKey.empty()) MakeLabel(image->Owner(), "Text", size, {}, labelKey);
  return button;
}

}  // namespace zorvik
