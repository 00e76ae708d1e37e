#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zorvik::app {

// A colour with straight (not premultiplied) alpha, components from 0 to 1.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  static Rgba Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Towards white (amount > 0) or black (amount < 0).
  Rgba Shade(float amount) const;
  static Rgba Mix(Rgba a, Rgba b, float t);
};

struct Point {
  float x = 0;
  float y = 0;
};

// A shape as a signed distance in pixels (negative inside) with the box it lies in.
struct Shape {
  std::function<float(float x, float y)> Distance;
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
};

using Shader = std::function<Rgba(float x, float y)>;

// Shapes, in image coordinates (x right, y down, pixel centres at .5).
namespace shapes {
Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundRect(float left, float top, float right, float bottom, float radius);
// A line with round ends.
Shape Capsule(Point a, Point b, float radius);
// A capsule whose radius changes from one end to the other.
Shape Tapered(Point a, Point b, float radiusA, float radiusB);
Shape Polygon(std::vector<Point> points);
Shape Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees = 0);
// The outline of a shape, `width` pixels wide.
Shape Stroke(Shape shape, float width);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// The shape grown (or shrunk, for a negative amount) by that many pixels.
Shape Grow(Shape shape, float amount);
Shape Move(Shape shape, float dx, float dy);
}  // namespace shapes

namespace shaders {
Shader Solid(Rgba color);
Shader Linear(Point from, Rgba fromColor, Point to, Rgba toColor);
Shader Radial(Point center, float radius, Rgba inner, Rgba outer);
}  // namespace shaders

// An RGBA picture painted with anti-aliased shapes; the art of the game is drawn on these.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }

  // Paints the shape with the shader; `softness` widens the anti-aliased edge (for glows and
  // shadows).
  void Fill(const Shape& shape, const Shader& shader, float softness = 1);
  void Fill(const Shape& shape, Rgba color, float softness = 1);
  // A soft shadow under a shape.
  void Shadow(const Shape& shape, float dx, float dy, float blur, Rgba color);
  // Draws another canvas over this one, scaled to the given box (bilinear).
  void Draw(const PixelCanvas& source, float left, float top, float width, float height,
            float alpha = 1);

  Rgba At(int x, int y) const;
  // Straight-alpha RGBA bytes, row by row from the top.
  std::vector<uint8_t> ToRgba8() const;

 private:
  void Blend(int x, int y, Rgba color, float coverage);

  int _width;
  int _height;
  std::vector<float> _pixels;  // premultiplied RGBA
};

}  // namespace zorvik::app
