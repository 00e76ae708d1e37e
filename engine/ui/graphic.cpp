/*
 * Changes a graphic's material, storing the default as null so both forms compare equal.
 */
#include "engine/ui/graphic.h"

namespace zorvik::engine {

void Graphic::SetMaterial(const Material* material) {
  if (material == &Material::Default()) material = nullptr;
  if (_material == material) return;
  _material = material;
  SetMaterialDirty();
}

}  // namespace zorvik::engine
