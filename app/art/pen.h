#pragma once

#include <vector>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// Draws on a canvas in a figure's own units (a 100-unit box placed anywhere at any size), in the
// game's sticker style: every part has a dark outline and a light-to-dark vertical shading.
class Pen {
 public:
  Pen(PixelCanvas& canvas, float originX, float originY, float scale)
      : _canvas(canvas), _originX(originX), _originY(originY), _scale(scale) {}

  PixelCanvas& Canvas() { return _canvas; }
  float Scale() const { return _scale; }
  Point P(float x, float y) const { return {_originX + x * _scale, _originY + y * _scale}; }
  float L(float units) const { return units * _scale; }

  Shape Circle(float x, float y, float r) const;
  Shape Ellipse(float x, float y, float rx, float ry) const;
  Shape Box(float left, float top, float right, float bottom, float radius = 0) const;
  Shape Capsule(float ax, float ay, float bx, float by, float r) const;
  Shape Tapered(float ax, float ay, float bx, float by, float ra, float rb) const;
  Shape Polygon(const std::vector<Point>& unitPoints) const;
  Shape Star(float x, float y, float outer, float inner, int points, float rotation = 0) const;

  void Fill(const Shape& shape, Rgba color, float softness = 1) {
    _canvas.Fill(shape, color, softness);
  }
  void Fill(const Shape& shape, const Shader& shader) { _canvas.Fill(shape, shader); }
  // Top-lit shading across the shape's height.
  Shader Shaded(const Shape& shape, Rgba base, float light = 0.25f, float dark = -0.2f) const;
  // Outline, shading and a small highlight: how every body part is drawn.
  void Sticker(const Shape& shape, Rgba base, float outlineUnits = 2.2f);
  void Outline(const Shape& shape, Rgba color, float widthUnits);
  void Glow(const Shape& shape, Rgba color, float radiusUnits);

  // The outline colour that goes with a base colour.
  static Rgba InkOf(Rgba base) { return Rgba::Mix(base.Shade(-0.65f), Rgba::Hex(0x2a1d35), 0.4f); }

 private:
  PixelCanvas& _canvas;
  float _originX;
  float _originY;
  float _scale;
};

// A point turned around a pivot, in degrees clockwise (image coordinates).
Point Rotate(Point point, Point pivot, float degrees);

}  // namespace zorvik::app
