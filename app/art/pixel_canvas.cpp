/*
 * Paints shapes by asking, for each pixel centre near them, how far it lies from the edge and
 * turning that distance into coverage. Shapes are closures over their parameters, combined by
 * wrapping the closures of others, and each carries a box that limits the pixels visited. Shaders
 * give straight-alpha colours for the same pixel coordinates. The canvas stores premultiplied
 * floats, so colours are multiplied by alpha on the way in and divided by it again when read or
 * exported.
 */
#include "app/art/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvik::app {

namespace {
float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}
}  // namespace

Rgba Rgba::Shade(float amount) const {
  // The target has the colour's own alpha, so shading changes only the lightness. An amount of 0
  // picks black but mixes none of it in.
  Rgba target = amount > 0 ? Rgba{1, 1, 1, a} : Rgba{0, 0, 0, a};
  return Mix(*this, target, std::fabs(amount));
}

Rgba Rgba::Mix(Rgba a, Rgba b, float t) {
  // The clamp also serves the gradients: beyond either end they hold the end colour.
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace shapes {

Shape Circle(float cx, float cy, float radius) {
  return {[=](float x, float y) { return Length(x - cx, y - cy) - radius; }, cx - radius,
          cy - radius, cx + radius, cy + radius};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // Keeps the divisions below away from zero when a radius is zero or negative.
  rx = std::max(rx, 0.01f);
  ry = std::max(ry, 0.01f);
  return {[=](float x, float y) {
            float nx = (x - cx) / rx;
            float ny = (y - cy) / ry;
            float k = Length(nx, ny);
            // First-order distance: exact on the axes, close enough in between for art.
            float gradient = Length(nx / rx, ny / ry);
            // k is 1 on the edge. With rx = 10 and a point 15 to the right of the centre, k = 1.5
            // and the gradient is 0.15, so the result is 1.5 * 0.5 / 0.15 = 5 pixels outside. At
            // the centre both k and the gradient vanish, so the smaller radius is returned
            // instead.
            return k < 1e-4f ? -std::min(rx, ry) : k * (k - 1) / std::max(gradient, 1e-6f);
          },
          cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape RoundRect(float left, float top, float right, float bottom, float radius) {
  float cx = (left + right) / 2;
  float cy = (top + bottom) / 2;
  float hx = (right - left) / 2;
  float hy = (bottom - top) / 2;
  // A radius over half the shorter side would make the corner arcs overlap; at exactly half, the
  // ends are fully round.
  radius = std::clamp(radius, 0.0f, std::min(hx, hy));
  return {[=](float x, float y) {
            // qx and qy are measured from the centre of the nearest corner arc. In a 100 by 40 box
            // with radius 10, a point 10 pixels right of the middle of the right side has qx = 20
            // and qy = -10, which gives 20 + 0 - 10 = 10.
            float qx = std::fabs(x - cx) - hx + radius;
            float qy = std::fabs(y - cy) - hy + radius;
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                   std::min(std::max(qx, qy), 0.0f) - radius;
          },
          left, top, right, bottom};
}

Shape Capsule(Point a, Point b, float radius) {
  return Tapered(a, b, radius, radius);
}

Shape Tapered(Point a, Point b, float radiusA, float radiusB) {
  float bx = b.x - a.x;
  float by = b.y - a.y;
  // When both ends coincide, t stays 0 and the shape is a circle of radiusA.
  float lengthSquared = std::max(bx * bx + by * by, 1e-6f);
  float grow = std::max(radiusA, radiusB);
  return {[=](float x, float y) {
            float px = x - a.x;
            float py = y - a.y;
            // t is the nearest place on the segment, 0 at a and 1 at b. Clamping it is what rounds
            // the ends.
            float t = Clamp01((px * bx + py * by) / lengthSquared);
            float radius = radiusA + (radiusB - radiusA) * t;
            return Length(px - bx * t, py - by * t) - radius;
          },
          std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow, std::max(a.x, b.x) + grow,
          std::max(a.y, b.y) + grow};
}

Shape Polygon(std::vector<Point> points) {
  Shape shape;
  // A huge distance everywhere means that nothing is painted, and the closure below can rely on
  // points[0].
  if (points.empty()) return {[](float, float) { return 1e9f; }, 0, 0, 0, 0};
  shape.Left = shape.Right = points[0].x;
  shape.Top = shape.Bottom = points[0].y;
  for (const Point& p : points) {
    shape.Left = std::min(shape.Left, p.x);
    shape.Right = std::max(shape.Right, p.x);
    shape.Top = std::min(shape.Top, p.y);
    shape.Bottom = std::max(shape.Bottom, p.y);
  }
  // The points move into the closure, so the box has to be worked out before this.
  shape.Distance = [points = std::move(points)](float x, float y) {
    size_t n = points.size();
    float dx = x - points[0].x;
    float dy = y - points[0].y;
    float best = dx * dx + dy * dy;
    float sign = 1;
    // j trails i and starts at the last point, which closes the outline without repeating its
    // first point.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      float ex = points[j].x - points[i].x;
      float ey = points[j].y - points[i].y;
      float wx = x - points[i].x;
      float wy = y - points[i].y;
      float t = Clamp01((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f));
      float bx = wx - ex * t;
      float by = wy - ey * t;
      best = std::min(best, bx * bx + by * by);
      bool c1 = y >= points[i].y;
      bool c2 = y < points[j].y;
      bool c3 = ex * wy > ey * wx;
      // Flips the sign for each edge crossed by a ray going right, so the winding direction does
      // not matter. In a square from 0 to 10, the point (5, 5) crosses one edge and becomes
      // negative; (-5, 5) crosses two and stays positive. One end of each edge is left out of the
      // test, so a corner level with the point is not counted twice.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
  };
  return shape;
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees) {
  std::vector<Point> corners;
  // Angle 0 points right, so 90 degrees are taken off to put the first tip at the top.
  float start = (rotationDegrees - 90) * std::numbers::pi_v<float> / 180;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate: 5 points make 10 corners, 36 degrees apart. With no points the
    // list stays empty and the polygon paints nothing.
    float angle = start + i * std::numbers::pi_v<float> / points;
    float radius = i % 2 == 0 ? outer : inner;
    corners.push_back({cx + std::cos(angle) * radius, cy + std::sin(angle) * radius});
  }
  return Polygon(std::move(corners));
}

Shape Stroke(Shape shape, float width) {
  float half = width / 2;
  auto distance = shape.Distance;
  // The band is centred on the edge. At width 4, a point 1 pixel inside gives 1 - 2 = -1 and is
  // painted, while one 3 pixels outside gives 1 and is not.
  return {[=](float x, float y) { return std::fabs(distance(x, y)) - half; }, shape.Left - half,
          shape.Top - half, shape.Right + half, shape.Bottom + half};
}

Shape Union(Shape a, Shape b) {
  auto da = a.Distance;
  auto db = b.Distance;
  return {[=](float x, float y) { return std::min(da(x, y), db(x, y)); }, std::min(a.Left, b.Left),
          std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

Shape Subtract(Shape a, Shape b) {
  auto da = a.Distance;
  auto db = b.Distance;
  // Negating b's distance swaps its inside and outside. Cutting cannot enlarge a, so a's box still
  // holds.
  return {[=](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.Left, a.Top, a.Right,
          a.Bottom};
}

Shape Intersect(Shape a, Shape b) {
  auto da = a.Distance;
  auto db = b.Distance;
  // If the boxes do not meet, this one comes out inverted, with Left past Right or Top past
  // Bottom.
  return {[=](float x, float y) { return std::max(da(x, y), db(x, y)); }, std::max(a.Left, b.Left),
          std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

Shape Grow(Shape shape, float amount) {
  auto distance = shape.Distance;
  // Shrinking keeps the old box, which is larger than needed but still encloses the shape.
  float pad = std::max(amount, 0.0f);
  return {[=](float x, float y) { return distance(x, y) - amount; }, shape.Left - pad,
          shape.Top - pad, shape.Right + pad, shape.Bottom + pad};
}

Shape Move(Shape shape, float dx, float dy) {
  auto distance = shape.Distance;
  return {[=](float x, float y) { return distance(x - dx, y - dy); }, shape.Left + dx,
          shape.Top + dy, shape.Right + dx, shape.Bottom + dy};
}

}  // namespace shapes

namespace shaders {

Shader Solid(Rgba color) {
  return [color](float, float) { return color; };
}

Shader Linear(Point from, Rgba fromColor, Point to, Rgba toColor) {
  float dx = to.x - from.x;
  float dy = to.y - from.y;
  // With equal end points t is 0 everywhere, so the whole area gets fromColor.
  float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    float t = ((x - from.x) * dx + (y - from.y) * dy) / lengthSquared;
    return Rgba::Mix(fromColor, toColor, t);
  };
}

Shader Radial(Point center, float radius, Rgba inner, Rgba outer) {
  return [=](float x, float y) {
    return Rgba::Mix(inner, outer, Length(x - center.x, y - center.y) / std::max(radius, 1e-3f));
  };
}

}  // namespace shaders

// Starts fully transparent and at least one pixel each way. The buffer size reads the clamped
// _width and _height, so those must stay declared before _pixels.
PixelCanvas::PixelCanvas(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * _height * 4, 0.0f) {}

// Source-over on premultiplied values. It does not check x and y, so callers must clip to the
// canvas first, as Fill does.
void PixelCanvas::Blend(int x, int y, Rgba color, float coverage) {
  float alpha = Clamp01(color.a * coverage);
  if (alpha <= 0) return;
  float* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  float keep = 1 - alpha;
  p[0] = color.r * alpha + p[0] * keep;
  p[1] = color.g * alpha + p[1] * keep;
  p[2] = color.b * alpha + p[2] * keep;
  p[3] = alpha + p[3] * keep;
}

void PixelCanvas::Fill(const Shape& shape, const Shader& shader, float softness) {
  if (!shape.Distance) return;
  softness = std::max(softness, 0.5f);
  // Coverage ends half a softness outside the edge, so widening the box by a whole softness loses
  // no pixels; the min and max keep it on the canvas.
  int left = std::max(0, static_cast<int>(std::floor(shape.Left - softness)));
  int top = std::max(0, static_cast<int>(std::floor(shape.Top - softness)));
  int right = std::min(_width - 1, static_cast<int>(std::ceil(shape.Right + softness)));
  int bottom = std::min(_height - 1, static_cast<int>(std::ceil(shape.Bottom + softness)));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      float px = x + 0.5f;
      float py = y + 0.5f;
      float distance = shape.Distance(px, py);
      // At softness 1 a pixel centre on the edge is half covered, one 0.5 inside fully and one 0.5
      // outside not at all. A larger softness stretches the same ramp.
      float coverage = Clamp01(0.5f - distance / softness);
      if (coverage > 0) Blend(x, y, shader(px, py), coverage);
    }
}

void PixelCanvas::Fill(const Shape& shape, Rgba color, float softness) {
  Fill(shape, shaders::Solid(color), softness);
}

void PixelCanvas::Shadow(const Shape& shape, float dx, float dy, float blur, Rgba color) {
  // This paints at once, so it has to be called before the shape that casts the shadow.
  Fill(shapes::Move(shape, dx, dy), color, std::max(blur, 1.0f));
}

void PixelCanvas::Draw(const PixelCanvas& source, float left, float top, float width, float height,
                       float alpha) {
  if (width <= 0 || height <= 0) return;
  int x0 = std::max(0, static_cast<int>(std::floor(left)));
  int y0 = std::max(0, static_cast<int>(std::floor(top)));
  int x1 = std::min(_width - 1, static_cast<int>(std::ceil(left + width)));
  int y1 = std::min(_height - 1, static_cast<int>(std::ceil(top + height)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Maps the target pixel's centre to source pixels, with whole numbers at their centres. A
      // 10-pixel source drawn 20 wide from 0 gives u = -0.25 for the first pixel.
      float u = (x + 0.5f - left) / width * source._width - 0.5f;
      float v = (y + 0.5f - top) / height * source._height - 0.5f;
      if (u < -0.5f || v < -0.5f || u > source._width - 0.5f || v > source._height - 0.5f) continue;
      int iu = static_cast<int>(std::floor(u));
      int iv = static_cast<int>(std::floor(v));
      float fu = u - iu;
      float fv = v - iv;
      float sum[4] = {0, 0, 0, 0};
      // Bit 0 of k picks the right neighbour and bit 1 the lower one. Clamping repeats the border
      // pixels, and the four weights add up to 1.
      for (int k = 0; k < 4; ++k) {
        int sx = std::clamp(iu + (k & 1), 0, source._width - 1);
        int sy = std::clamp(iv + (k >> 1), 0, source._height - 1);
        float weight = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
        const float* s = &source._pixels[(static_cast<size_t>(sy) * source._width + sx) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += s[c] * weight;
      }
      float a = sum[3] * alpha;
      if (a <= 0) continue;
      float* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
      float keep = 1 - a;
      // The samples are premultiplied already, so only the extra alpha is applied. Averaging them
      // in that form also keeps the colour of transparent neighbours from bleeding in.
      for (int c = 0; c < 3; ++c) p[c] = sum[c] * alpha + p[c] * keep;
      p[3] = a + p[3] * keep;
    }
}

Rgba PixelCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
  const float* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
  // division by zero.
  if (p[3] <= 0) return {0, 0, 0, 0};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<uint8_t> PixelCanvas::ToRgba8() const {
  std::vector<uint8_t> bytes(static_cast<size_t>(_width) * _height * 4);
  for (size_t i = 0; i < bytes.size(); i += 4) {
    float a = _pixels[i + 3];
    for (int c = 0; c < 3; ++c) {
      // Undoes the premultiplication: a stored 0.25 at alpha 0.5 is a straight 0.5, which rounds
      // to 128.
      float straight = a > 0 ? _pixels[i + c] / a : 0;
      bytes[i + c] = static_cast<uint8_t>(std::lround(Clamp01(straight) * 255));
    }
    bytes[i + 3] = static_cast<uint8_t>(std::lround(Clamp01(a) * 255));
  }
  return bytes;
}

}  // namespace zorvik::app
