#pragma once

#include "engine/sprites/sprite.h"
#include "engine/ui/graphic.h"

namespace zorvik::engine {

// A sprite drawn in its object's rectangle, optionally only in part (a filled bar or ring).
class Image : public Graphic {
 public:
  enum class ImageType { Simple, Filled };

  ImageType Type = ImageType::Simple;

  const SpritePtr& GetSprite() const { return _sprite; }
  void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
  // The drawn fraction of a filled image, from 0 to 1.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  // Gives the object's rectangle the sprite's own size; nothing without a sprite.
  void SetNativeSize();

 private:
  SpritePtr _sprite;
  float _fillAmount = 1;
};

}  // namespace zorvik::engine
