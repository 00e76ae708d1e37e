/*
 * Builds the pens and small shared drawings that pictures are composed from. The pens fix how
 * units map to pixels; the other functions draw through the pen they are given, Coin calling Yen
 * for its sign, except PuzzlePiece, which only returns a shape.
 */
#include "app/art/motifs.h"

#include <algorithm>

namespace zorvik::app::motifs {

// Centres the largest square: 200 by 120 gives scale 1.2 and 40 pixels free on either side.
Pen SquarePen(PixelCanvas& canvas) {
  float size = std::min(canvas.Width(), canvas.Height());
  return Pen(canvas, (canvas.Width() - size) / 2, (canvas.Height() - size) / 2, size / 100);
}

// Only the width sets the scale, so 200 by 120 is 60 units high.
Pen WidePen(PixelCanvas& canvas) {
  return Pen(canvas, 0, 0, canvas.Width() / 100.0f);
}

void Sparkle(Pen& pen, float x, float y, float r, Rgba color) {
  pen.Fill(pen.Star(x, y, r, r * 0.22f, 4), color);
}

void Yen(Pen& pen, float x, float y, float size, Rgba color) {
  float s = size / 2;
  float w = size * 0.11f;
  pen.Fill(pen.Capsule(x - s * 0.7f, y - s, x, y - s * 0.05f, w), color);
  pen.Fill(pen.Capsule(x + s * 0.7f, y - s, x, y - s * 0.05f, w), color);
  pen.Fill(pen.Capsule(x, y - s * 0.05f, x, y + s, w), color);
  pen.Fill(pen.Capsule(x - s * 0.55f, y + s * 0.2f, x + s * 0.55f, y + s * 0.2f, w * 0.8f), color);
  pen.Fill(pen.Capsule(x - s * 0.55f, y + s * 0.58f, x + s * 0.55f, y + s * 0.58f, w * 0.8f),
           color);
}

void Coin(Pen& pen, float x, float y, float r) {
  pen.Sticker(pen.Circle(x, y, r), Gold, r * 0.08f);
  pen.Outline(pen.Circle(x, y, r * 0.74f), Gold.Shade(-0.25f), r * 0.08f);
  Yen(pen, x, y, r * 0.9f, Gold.Shade(-0.45f));
}

Shape PuzzlePiece(const Pen& pen) {
  // Knobs are joined on, then the notch is cut, leaving one contour.
  Shape piece = pen.Box(16, 22, 80, 86, 8);
  piece = shapes::Union(piece, pen.Circle(48, 18, 10));
  piece = shapes::Union(piece, pen.Circle(84, 54, 10));
  return shapes::Subtract(piece, pen.Circle(16, 54, 9));
}

void Badge(Pen& pen, Rgba color) {
  pen.Sticker(pen.Circle(50, 50, 44), color, 3);
  pen.Fill(pen.Circle(50, 50, 37),
           shaders::Radial(pen.P(42, 38), pen.L(50), color.Shade(0.45f), color.Shade(0.05f)));
}

}  // namespace zorvik::app::motifs
