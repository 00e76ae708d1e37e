/*
 * Holds one shared instance per built-in material, so graphics can compare them by address.
 */
#include "engine/ui/material.h"

namespace zorvik::engine {

const Material& Material::Default() {
  static const Material material("Default");
  return material;
}

const Material& Material::Gray() {
  static const Material material("Gray");
  return material;
}

}  // namespace zorvik::engine
