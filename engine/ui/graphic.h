#pragma once

#include "engine/core/component.h"
#include "engine/ui/color.h"
#include "engine/ui/material.h"

namespace zorvik::engine {

// Anything drawn on a canvas: a colour, a material and whether it catches the pointer. The
// pointer finds the topmost raycast target under it in drawing order (see PointerInput).
class Graphic : public Component {
 public:
  bool RaycastTarget = true;

  const Color& GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // None stands for the default material.
  const Material* GetMaterial() const { return _material; }
  void SetMaterial(const Material* material);
  const Material& MaterialForRendering() const {
    return _material ? *_material : Material::Default();
  }
  bool IsGray() const { return _material == &Material::Gray(); }
  // Tells the renderer to rebuild the graphic's material; counts how often it was asked.
  void SetMaterialDirty() { ++_materialVersion; }
  int MaterialVersion() const { return _materialVersion; }

 private:
  Color _color;
  const Material* _material = nullptr;
  int _materialVersion = 0;
};

}  // namespace zorvik::engine
