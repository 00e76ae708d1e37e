/*
 * Draws strings of digits as thick rounded line segments. Each digit is stored as polylines in a
 * small unit box; drawing scales the box to the wanted height, centres the whole string using its
 * computed width and fills one capsule per segment.
 */
#include "app/art/stroke_digits.h"

#include <vector>

namespace zorvik::app {

namespace {
using Polyline = std::vector<Point>;

// Each digit as polylines in a box 6 wide and 10 high.
const std::vector<Polyline>& Glyph(char digit) {
  // The entries stand in the order 0 to 9 because the character's value is the index. Points
  // within a polyline are joined in turn; a second polyline lifts the pen, as for the foot of the
  // 1.
  static const std::vector<std::vector<Polyline>> glyphs = {
      {{{3, 0},
        {5, 1.2f},
        {6, 3.5f},
        {6, 6.5f},
        {5, 8.8f},
        {3, 10},
        {1, 8.8f},
        {0, 6.5f},
        {0, 3.5f},
        {1, 1.2f},
        {3, 0}}},
      {{{1, 2}, {3.5f, 0}, {3.5f, 10}}, {{1, 10}, {6, 10}}},
      {{{0.3f, 2.2f}, {2, 0.2f}, {4.3f, 0.2f}, {5.8f, 2}, {5.5f, 4}, {0, 10}, {6, 10}}},
      {{{0.3f, 1},
        {2.5f, 0},
        {5, 0.6f},
        {5.6f, 2.6f},
        {3, 4.8f},
        {5.8f, 6.8f},
        {5, 9.2f},
        {2.5f, 10},
        {0.2f, 9}}},
      {{{4.5f, 10}, {4.5f, 0}, {0, 7}, {6, 7}}},
      {{{5.6f, 0},
        {0.8f, 0},
        {0.4f, 4.5f},
        {3, 3.9f},
        {5.4f, 5},
        {5.8f, 7.6f},
        {4.4f, 9.6f},
        {2, 10},
        {0.2f, 9}}},
      {{{5, 0.6f},
        {3, 0},
        {1, 1.3f},
        {0, 4.5f},
        {0.2f, 8},
        {2, 10},
        {4.4f, 9.8f},
        {5.8f, 8},
        {5.6f, 5.8f},
        {3.6f, 4.4f},
        {1.4f, 4.8f},
        {0.2f, 6.4f}}},
      {{{0, 0}, {6, 0}, {2.5f, 10}}},
      {{{3, 4.6f},
        {1, 3.6f},
        {0.6f, 1.6f},
        {2, 0.1f},
        {4, 0.1f},
        {5.4f, 1.6f},
        {5, 3.6f},
        {3, 4.6f},
        {0.6f, 6},
        {0.2f, 8.2f},
        {1.8f, 9.9f},
        {4.2f, 9.9f},
        {5.8f, 8.2f},
        {5.4f, 6},
        {3, 4.6f}}},
      {{{5.8f, 3.6f},
        {4.6f, 5.2f},
        {2.4f, 5.6f},
        {0.4f, 4.2f},
        {0.2f, 2},
        {1.6f, 0.2f},
        {4, 0.2f},
        {5.8f, 2},
        {6, 5.5f},
        {5, 8.7f},
        {3, 10},
        {1, 9.4f}}},
  };
  // Static, so that the returned reference stays valid. A character that is not a digit draws
  // nothing but still takes up one advance.
  static const std::vector<Polyline> none;
  return digit >= '0' && digit <= '9' ? glyphs[digit - '0'] : none;
}

constexpr float Advance = 8.2f;  // glyph width plus spacing, in glyph units
}  // namespace

// The last digit has no spacing after it, hence the 2.2 units taken off. Two digits at height 20
// give (16.4 - 2.2) * 2 = 28.4. The stroke's thickness is not counted.
float StrokeDigits::Width(std::string_view digits, float height) {
  if (digits.empty()) return 0;
  float unit = height / 10;
  return (Advance * digits.size() - (Advance - 6)) * unit;
}

void StrokeDigits::Draw(Pen& pen, std::string_view digits, float x, float y, float height,
                        Rgba color, Rgba outline) {
  float unit = height / 10;
  float left = x - Width(digits, height) / 2;
  float top = y - height / 2;
  float weight = height * 0.11f;
  // All outlines are drawn before any fill. Neighbouring boxes are only 0.22 of the height apart
  // and an outline reaches 0.2, so in a single pass a digit's outline would cover part of the
  // digit before it.
  for (int pass = 0; pass < 2; ++pass) {
    // At height 20 the outline's radius is 4 and the fill's 2.2, leaving a 1.8-unit border.
    float radius = pass == 0 ? weight + height * 0.09f : weight;
    Rgba ink = pass == 0 ? outline : color;
    for (size_t i = 0; i < digits.size(); ++i) {
      float gx = left + i * Advance * unit;
      for (const Polyline& line : Glyph(digits[i]))
        for (size_t k = 1; k < line.size(); ++k)
          pen.Fill(pen.Capsule(gx + line[k - 1].x * unit, top + line[k - 1].y * unit,
                               gx + line[k].x * unit, top + line[k].y * unit, radius),
                   ink);
    }
  }
}

}  // namespace zorvik::app
