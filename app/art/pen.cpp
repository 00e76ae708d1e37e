/*
 * Maps positions and lengths from a figure's units to canvas pixels and hands them to the shape
 * builders, so the shapes it returns are already in pixels and must not be mapped again. The
 * painting methods take such shapes, while their outline and glow sizes are still in units. Later
 * calls paint over earlier ones, so callers work from back to front.
 */
#include "app/art/pen.h"

#include <cmath>
#include <numbers>

namespace zorvik::app {

Shape Pen::Circle(float x, float y, float r) const {
  Point c = P(x, y);
  return shapes::Circle(c.x, c.y, L(r));
}

Shape Pen::Ellipse(float x, float y, float rx, float ry) const {
  Point c = P(x, y);
  return shapes::Ellipse(c.x, c.y, L(rx), L(ry));
}

Shape Pen::Box(float left, float top, float right, float bottom, float radius) const {
  Point a = P(left, top);
  Point b = P(right, bottom);
  return shapes::RoundRect(a.x, a.y, b.x, b.y, L(radius));
}

Shape Pen::Capsule(float ax, float ay, float bx, float by, float r) const {
  return shapes::Capsule(P(ax, ay), P(bx, by), L(r));
}

Shape Pen::Tapered(float ax, float ay, float bx, float by, float ra, float rb) const {
  return shapes::Tapered(P(ax, ay), P(bx, by), L(ra), L(rb));
}

Shape Pen::Polygon(const std::vector<Point>& unitPoints) const {
  std::vector<Point> points;
  points.reserve(unitPoints.size());
  for (const Point& p : unitPoints) points.push_back(P(p.x, p.y));
  return shapes::Polygon(std::move(points));
}

Shape Pen::Star(float x, float y, float outer, float inner, int points, float rotation) const {
  Point c = P(x, y);
  return shapes::Star(c.x, c.y, L(outer), L(inner), points, rotation);
}

Shader Pen::Shaded(const Shape& shape, Rgba base, float light, float dark) const {
  return shaders::Linear({0, shape.Top}, base.Shade(light), {0, shape.Bottom}, base.Shade(dark));
}

void Pen::Sticker(const Shape& shape, Rgba base, float outlineUnits) {
  // Painted first, so the shape then covers all of it but the rim that sticks out.
  if (outlineUnits > 0) _canvas.Fill(shapes::Grow(shape, L(outlineUnits)), InkOf(base));
  _canvas.Fill(shape, Shaded(shape, base));
  // A soft highlight in the upper part of the shape.
  float width = shape.Right - shape.Left;
  float height = shape.Bottom - shape.Top;
  if (width < 4 || height < 4) return;
  // For a 100 by 100 shape the ellipse spans 8 to 68 across and 8 to 48 down; the intersection
  // keeps it off the outline.
  Shape shine = shapes::Intersect(
      shape, shapes::Ellipse(shape.Left + width * 0.38f, shape.Top + height * 0.28f, width * 0.3f,
                             height * 0.2f));
  _canvas.Fill(shine, Rgba{1, 1, 1, 0.28f}, std::max(2.0f, L(2)));
}

void Pen::Outline(const Shape& shape, Rgba color, float widthUnits) {
  _canvas.Fill(shapes::Stroke(shape, L(widthUnits)), color);
}

void Pen::Glow(const Shape& shape, Rgba color, float radiusUnits) {
  // Growing by half the radius and softening by the whole of it gives full colour at the shape's
  // edge, half at radius / 2 and none at the radius.
  _canvas.Fill(shapes::Grow(shape, L(radiusUnits) * 0.5f), color, L(radiusUnits));
}

Point Rotate(Point point, Point pivot, float degrees) {
  float radians = degrees * std::numbers::pi_v<float> / 180;
  float c = std::cos(radians);
  float s = std::sin(radians);
  float dx = point.x - pivot.x;
  float dy = point.y - pivot.y;
  // With y pointing down this turns clockwise: (1, 0) around the origin by 90 degrees becomes (0,
  // 1), which is below it.
  return {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
}

}  // namespace zorvik::app
