/*
 * Paints the event pictures by sprite name. Paint looks the name up in one fixed table and calls
 * the painter stored there with the wanted size, and Knows asks the same table, so the two agree
 * on which names exist. A painter makes a canvas of that size, lays a pen measured in hundredths
 * over it and adds shapes from back to front, so the order of the calls decides what covers what.
 * No state passes from one picture to the next.
 */
#include "app/art/activity_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/art/pen.h"

namespace zorvik::app {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
const Rgba White = Rgba::Hex(0xffffff);
const Rgba Gold = Rgba::Hex(0xffc83d);
const Rgba Red = Rgba::Hex(0xe8392f);
const Rgba Night = Rgba::Hex(0x3b3f58);

// Fits a square of 100 by 100 units into the middle of the canvas, so a picture keeps its
// proportions at other aspect ratios. On a canvas of 200 by 100 the square is 100 pixels wide,
// starts at x 50 and y 0, and a unit is one pixel.
Pen SquarePen(PixelCanvas& canvas) {
  float size = std::min(canvas.Width(), canvas.Height());
  return Pen(canvas, (canvas.Width() - size) / 2, (canvas.Height() - size) / 2, size / 100);
}

// A point `r` from the centre, `turn` of a full circle clockwise from the top.
Point Around(float x, float y, float r, float turn) {
  // Sine goes to x and minus cosine to y because y grows downwards. A turn of 0.25 about (50, 50)
  // with r 43 gives (93, 50), the right-hand side.
  float a = turn * 2 * Pi;
  return {x + std::sin(a) * r, y - std::cos(a) * r};
}

// The inner radius is 22% of the outer one, which makes the four rays thin: r 8 leaves a waist of
// 1.76.
void Sparkle(Pen& pen, float x, float y, float r) {
  pen.Fill(pen.Star(x, y, r, r * 0.22f, 4), White);
}

// Eight slices, slice i centred i eighths clockwise from the top, on a gold rim with bulbs.
PixelCanvas RouletteWheel(int width, int height) {
  static const Rgba slices[] = {Rgba::Hex(0xff6b6b), Rgba::Hex(0xfff1c9)};
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Circle(50, 50, 49), Gold.Shade(-0.1f), 1.2f);
  pen.Fill(pen.Circle(50, 50, 44), Red.Shade(-0.35f));
  // The colours alternate by i % 2. The count must stay even, or the last slice and the first
  // would share a colour where they meet.
  for (int i = 0; i < 8; ++i) {
    std::vector<Point> slice{{50, 50}};
    // Nine points approximate the arc with eight short chords. For i = 2 the turn runs from 0.1875
    // to 0.3125, so the slice is centred on 0.25, straight to the right.
    for (int k = 0; k <= 8; ++k)
      slice.push_back(Around(50, 50, 43, (static_cast<float>(i) - 0.5f + k / 8.0f) / 8));
    Shape shape = pen.Polygon(slice);
    pen.Fill(shape, pen.Shaded(shape, slices[i % 2], 0.1f, -0.1f));
  }
  // The half step puts the bars on the borders between slices. They come after the slices so that
  // they cover the seams.
  for (int i = 0; i < 8; ++i) {
    Point from = Around(50, 50, 8, (static_cast<float>(i) + 0.5f) / 8);
    Point to = Around(50, 50, 43, (static_cast<float>(i) + 0.5f) / 8);
    pen.Fill(pen.Capsule(from.x, from.y, to.x, to.y, 0.5f), Gold.Shade(-0.2f));
  }
  // At radius 46.5 a bulb of radius 1.5 covers 45 to 48, which keeps it on the gold between the
  // red disc at 44 and the rim's edge at 49.
  for (int i = 0; i < 16; ++i) {
    Point bulb = Around(50, 50, 46.5f, i / 16.0f);
    pen.Fill(pen.Circle(bulb.x, bulb.y, 1.5f), i % 2 ? White : Gold.Shade(0.5f));
  }
  return canvas;
}

// The scale comes from the width alone, so the pointer grows longer with the height. At 80 by 120
// the bottom is at 150 units and the tip at 147. The width must be above zero, as it is a divisor.
PixelCanvas RoulettePointer(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  float bottom = 100.0f * height / width;
  // The triangle's upper corners lie about 29.5 units from the circle's centre, just inside its
  // radius of 30, so the union has no step where the two shapes join.
  Shape arrow =
      shapes::Union(pen.Circle(50, 32, 30), pen.Polygon({{24, 46}, {76, 46}, {50, bottom - 3}}));
  pen.Sticker(arrow, Gold, 4);
  pen.Sticker(pen.Circle(50, 32, 13), Red, 3);
  return canvas;
}

PixelCanvas RouletteGo(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Circle(50, 50, 47), Gold, 2.5f);
  Shape face = pen.Circle(50, 50, 40);
  // Shaders take canvas coordinates, hence P for the point and L for the length. The gradient's
  // centre lies up and left of the button's centre, which makes the face look domed.
  pen.Fill(face, shaders::Radial(pen.P(40, 36), pen.L(50), Red.Shade(0.35f), Red.Shade(-0.2f)));
  pen.Fill(pen.Ellipse(50, 30, 26, 12), Rgba{1, 1, 1, 0.25f});
  return canvas;
}

PixelCanvas VideoMark(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Box(6, 18, 94, 82, 14), White, 4);
  pen.Fill(pen.Polygon({{38, 32}, {70, 50}, {38, 68}}), Red);
  return canvas;
}

// A width is always 100 units here and the height follows from it: at 144 by 72 the bottom is 50,
// the tab spans 4 to 46 and the gloss of a selected tab 8 to 20.
PixelCanvas DayTab(int width, int height, bool selected) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  float bottom = 100.0f * height / width;
  Rgba base = selected ? Rgba::Hex(0xff8c42) : Rgba::Hex(0xf3e2c4);
  pen.Sticker(pen.Box(4, 4, 96, bottom - 4, 14), base, selected ? 3 : 2);
  if (selected) pen.Fill(pen.Box(12, 8, 88, bottom * 0.4f, 8), Rgba{1, 1, 1, 0.3f});
  return canvas;
}

PixelCanvas PrizePhone(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Fill(pen.Star(50, 50, 50, 36, 14, 6), Gold.WithAlpha(0.5f));
  pen.Sticker(pen.Box(27, 6, 73, 94, 10), Night, 2.4f);
  pen.Fill(pen.Box(31, 14, 69, 84, 4),
           shaders::Linear(pen.P(31, 14), Rgba::Hex(0x7ff3ff), pen.P(69, 84), Rgba::Hex(0x6a4cc4)));
  // The corners lie on the screen's own left and right edges, 31 and 69, so the glare needs no
  // clipping.
  pen.Fill(pen.Polygon({{31, 58}, {69, 24}, {69, 38}, {31, 72}}), Rgba{1, 1, 1, 0.25f});
  pen.Fill(pen.Capsule(44, 10, 56, 10, 1.2f), Rgba::Hex(0x8e86a8));
  pen.Fill(pen.Circle(50, 89, 2.6f), Rgba::Hex(0x8e86a8));
  Sparkle(pen, 82, 18, 8);
  Sparkle(pen, 18, 76, 6);
  return canvas;
}

PixelCanvas PrizeRedPocket(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Fill(pen.Star(50, 50, 50, 36, 14, 6), Gold.WithAlpha(0.5f));
  Shape body = pen.Box(20, 8, 80, 92, 9);
  pen.Sticker(body, Red, 2.4f);
  // The ellipse spans 6 to 94, wider than the packet's 20 to 80, so it is cut to the body. What is
  // left is a flap reaching down to y 40, where the seal overlaps it.
  pen.Fill(shapes::Intersect(body, pen.Ellipse(50, 8, 44, 32)), Red.Shade(-0.25f));
  pen.Sticker(pen.Circle(50, 42, 12), Gold, 1.8f);
  pen.Fill(pen.Box(30, 62, 70, 80, 4), Gold.WithAlpha(0.85f));
  Sparkle(pen, 84, 20, 8);
  return canvas;
}

PixelCanvas TurntableSlot(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Box(4, 4, 96, 96, 14), Rgba::Hex(0xfff4de), 2.4f);
  pen.Outline(pen.Box(10, 10, 90, 90, 10), Gold.Shade(-0.1f), 1.6f);
  return canvas;
}

PixelCanvas TurntableLight(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Shape ring = shapes::Stroke(pen.Box(5, 5, 95, 95, 14), pen.L(5));
  // The glow goes down before the ring, so the ring's own edge stays sharp on top of it.
  pen.Glow(ring, Gold.Shade(0.4f), 4);
  pen.Fill(ring, Gold.Shade(0.3f));
  // The alpha climbs from 0.05 in the middle to 0.4 at 60 units, about the distance of the pane's
  // corners, so the centre stays nearly clear.
  pen.Fill(pen.Box(8, 8, 92, 92, 12),
           shaders::Radial(pen.P(50, 50), pen.L(60), Rgba{1, 0.95f, 0.5f, 0.05f},
                           Rgba{1, 0.85f, 0.3f, 0.4f}));
  Sparkle(pen, 16, 16, 7);
  Sparkle(pen, 84, 84, 7);
  return canvas;
}

PixelCanvas TurntableButton(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Box(4, 4, 96, 96, 18), Red, 3);
  pen.Fill(pen.Box(12, 10, 88, 44, 12), Rgba{1, 1, 1, 0.25f});
  return canvas;
}

PixelCanvas SignDay(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Box(4, 4, 96, 96, 12), Rgba::Hex(0xfff4de), 2);
  pen.Fill(pen.Box(8, 8, 92, 30, 8), Rgba::Hex(0xffb25c));
  return canvas;
}

PixelCanvas Horn(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Polygon({{14, 38}, {34, 38}, {66, 14}, {66, 86}, {34, 62}, {14, 62}}), Gold, 4);
  // The box keeps the part of the circle right of x 78, which reaches to 92 and stands clear of
  // the horn's mouth at 66.
  pen.Outline(shapes::Intersect(pen.Circle(70, 50, 22), pen.Box(78, 20, 100, 80)), White, 5);
  return canvas;
}

using Painter = std::function<PixelCanvas(int, int)>;

// The table is built on the first call and shared afterwards. std::less<> lets find and contains
// take a string_view without building a std::string.
const std::map<std::string, Painter, std::less<>>& Painters() {
  static const std::map<std::string, Painter, std::less<>> painters = {
      {"ui_roulette_wheel", RouletteWheel},
      {"ui_roulette_pointer", RoulettePointer},
      {"ui_roulette_go", RouletteGo},
      {"ui_roulette_ad", VideoMark},
      {"ui_sevengoal_tab_on", [](int w, int h) { return DayTab(w, h, true); }},
      {"ui_sevengoal_tab_off", [](int w, int h) { return DayTab(w, h, false); }},
      {"ui_winphone_prize_phone", PrizePhone},
      {"ui_winphone_prize_redpocket", PrizeRedPocket},
      {"ui_winphone_slot", TurntableSlot},
      {"ui_winphone_slot_lit", TurntableLight},
      {"ui_winphone_turn", TurntableButton},
      {"ui_winphone_day", SignDay},
      {"ui_winphone_horn", Horn},
  };
  return painters;
}

}  // namespace

std::optional<PixelCanvas> ActivityArt::Paint(std::string_view name, int width, int height) {
  auto it = Painters().find(name);
  if (it == Painters().end()) return std::nullopt;
  return it->second(width, height);
}

bool ActivityArt::Knows(std::string_view name) {
  return Painters().contains(name);
}

}  // namespace zorvik::app
