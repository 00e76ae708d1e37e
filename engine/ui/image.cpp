/*
 * Bounds the fill fraction and sizes the object from its sprite.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace zorvik::engine {

void Image::SetFillAmount(float amount) {
  // Clamping would let NaN through, so it becomes 0 first.
  _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (_sprite && Owner()) Owner()->Size = _sprite->Size;
}

}  // namespace zorvik::engine
