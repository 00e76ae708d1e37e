/*
 * Draws each picture from code at the size asked for. A request looks its name up in a table of
 * painters, and the one found makes a new canvas, layers shapes on it from back to front and
 * returns it. Most of them work in 100-unit coordinates through a pen, while the hero level ribbon
 * and the switch use pixels directly, so their rims keep the same thickness at any size.
 */
#include "app/art/progression_art.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "app/art/motifs.h"
#include "app/art/pen.h"

namespace zorvik::app {

namespace {

using namespace motifs;

const Rgba Orange = Rgba::Hex(0xff8c42);
const Rgba Cream = Rgba::Hex(0xfff4dc);
const Rgba Brown = Rgba::Hex(0x8a5a32);

float UnitsDown(const PixelCanvas& canvas) {
  // A canvas 200 wide and 300 high is 150 units down. The canvas is at least one pixel wide, so
  // the division is sound.
  return 100.0f * canvas.Height() / canvas.Width();
}

// A star-edged shield with a ribbon: the player's level is written on it.
PixelCanvas LevelBadge(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba blue = Rgba::Hex(0x3f7fe0);
  // The ribbon tails go first, so that the star hides their upper ends.
  pen.Sticker(pen.Polygon({{18, 70}, {8, 94}, {26, 88}, {34, 98}, {42, 74}}), Rgba::Hex(0xe8392f));
  pen.Sticker(pen.Polygon({{82, 70}, {92, 94}, {74, 88}, {66, 98}, {58, 74}}), Rgba::Hex(0xe8392f));
  pen.Sticker(pen.Star(50, 48, 46, 38, 12), Gold, 2.6f);
  // The star's notches lie 38 units from the centre and the disc ends at 32, so a gold rim is left
  // all round.
  pen.Sticker(pen.Circle(50, 48, 32), blue, 2.4f);
  pen.Fill(pen.Ellipse(50, 34, 22, 10), Rgba{1, 1, 1, 0.25f});
  return canvas;
}

// A sunburst behind the pig: warm rays in a round glow that fades at its rim.
PixelCanvas PigGlow(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba light = Rgba::Hex(0xfff0b8);
  Rgba warm = Rgba::Hex(0xffd36b);
  pen.Fill(pen.Circle(50, 50, 50),
           shaders::Radial(pen.P(50, 50), pen.L(50), Gold.WithAlpha(0.8f), Gold.WithAlpha(0)));
  Shape disc = pen.Circle(50, 50, 42);
  pen.Fill(disc, shaders::Radial(pen.P(50, 50), pen.L(42), light, warm));
  for (int ray = 0; ray < 12; ++ray) {
    // The corners are already in pixels when they are turned, which is why the wedge is built with
    // shapes::Polygon and not the pen's own.
    Point left = Rotate(pen.P(44, 2), pen.P(50, 50), ray * 30.0f);
    Point right = Rotate(pen.P(56, 2), pen.P(50, 50), ray * 30.0f);
    // Each ray is about 14 degrees wide in a step of 30, so the disc shows between them. The wedge
    // reaches 48 units from the centre, and the intersection trims it to the disc's round edge at
    // 42.
    Shape wedge = shapes::Intersect(shapes::Polygon({pen.P(50, 50), left, right}), disc);
    pen.Fill(wedge, shaders::Radial(pen.P(50, 50), pen.L(42), Rgba{1, 1, 1, 0.9f}, light));
  }
  pen.Outline(pen.Circle(50, 50, 42), warm.Shade(-0.1f), 1.5f);
  return canvas;
}

// A tall building with a coin on its roof: one share of the dividend pool.
PixelCanvas BonusBuilding(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba wall = Rgba::Hex(0xf2a65a);
  Rgba glass = Rgba::Hex(0x8fd3f4);
  pen.Fill(pen.Ellipse(50, 94, 40, 5), Rgba{0, 0, 0, 0.2f});
  pen.Sticker(pen.Box(14, 52, 38, 94, 3), wall.Shade(-0.1f));
  pen.Sticker(pen.Box(62, 44, 88, 94, 3), wall.Shade(-0.15f));
  // Painted after the two side blocks, so it covers their inner edges: it spans 32 to 70, while
  // they end at 38 and begin at 62.
  pen.Sticker(pen.Box(32, 28, 70, 94, 4), wall);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 3; ++column)
      pen.Fill(pen.Box(37 + column * 11.5f, 34 + row * 10.5f, 44 + column * 11.5f, 40 + row * 10.5f,
                       1.2f),
               glass);
  for (int row = 0; row < 3; ++row) {
    pen.Fill(pen.Box(19, 58 + row * 11, 33, 63 + row * 11, 1), glass.Shade(-0.1f));
    pen.Fill(pen.Box(67, 52 + row * 12, 83, 57 + row * 12, 1), glass.Shade(-0.1f));
  }
  pen.Fill(pen.Box(46, 82, 56, 94, 1.5f), Brown);
  // The coin's lower edge is at 29 and the roof at 28, so it has to come after the building to sit
  // in front of it.
  pen.Sticker(pen.Circle(51, 16, 13), Gold, 2.2f);
  pen.Outline(pen.Circle(51, 16, 8.5f), Gold.Shade(-0.3f), 1.6f);
  pen.Fill(pen.Star(51, 16, 5, 2.2f, 5), Gold.Shade(-0.4f));
  return canvas;
}

// A golden ring with a soft inner shadow, around a head picture.
PixelCanvas HeadFrame(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  // The middle is cut out rather than painted, so it stays transparent and the head shows through.
  Shape ring = shapes::Subtract(pen.Circle(50, 50, 48), pen.Circle(50, 50, 41));
  // Growing a ring widens it both ways, from 41..48 to 39.5..49.5, so the dark outline appears on
  // its inner edge too.
  pen.Fill(shapes::Grow(ring, pen.L(1.5f)), Pen::InkOf(Gold));
  pen.Fill(ring, pen.Shaded(ring, Gold, 0.35f, -0.25f));
  pen.Outline(pen.Circle(50, 50, 44.5f), Rgba{1, 1, 1, 0.5f}, 1);
  return canvas;
}

// A cream card with a rounded gold rim and a shelf for the hero's picture.
PixelCanvas HandbookFrame(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = WidePen(canvas);
  float bottom = UnitsDown(canvas);
  // The card and its rim follow the canvas height, while the stage below stays at 10 to 92. Extra
  // height therefore becomes free room under the stage.
  Shape card = pen.Box(2, 2, 98, bottom - 2, 9);
  pen.Fill(shapes::Grow(card, pen.L(1)), Pen::InkOf(Orange));
  pen.Fill(card, shaders::Linear(pen.P(0, 2), Cream, pen.P(0, bottom), Cream.Shade(-0.12f)));
  pen.Outline(pen.Box(5, 5, 95, bottom - 5, 7), Gold, 2.2f);
  Shape stage = pen.Box(10, 10, 90, 92, 6);
  pen.Fill(stage,
           shaders::Radial(pen.P(50, 45), pen.L(55), Rgba::Hex(0xfff9ea), Rgba::Hex(0xf4d9a8)));
  pen.Fill(pen.Ellipse(50, 84, 30, 5), Rgba{0, 0, 0, 0.12f});
  return canvas;
}

// A small ribbon the hero's level is written on.
PixelCanvas LvBadge(int width, int height) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  Rgba purple = Rgba::Hex(0x5b4a9e);
  Shape pill = shapes::RoundRect(1, 1, w - 1, h - 1, h * 0.45f);
  canvas.Fill(pill, Pen::InkOf(purple));
  // Inset 1.5 pixels further than the pill, which leaves that much of the dark colour as a rim.
  Shape face = shapes::RoundRect(2.5f, 2.5f, w - 2.5f, h - 2.5f, h * 0.4f);
  canvas.Fill(face, shaders::Linear({0, 0}, purple.Shade(0.25f), {0, h}, purple.Shade(-0.15f)));
  return canvas;
}

// An on/off switch: a green track with the knob right, or a grey one with the knob left.
PixelCanvas Switch(int width, int height, bool on) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  Rgba track = on ? Rgba::Hex(0x4cc35a) : Rgba::Hex(0xa7a1a8);
  // The box is h - 4 high, so this radius is exactly half of it and the ends are half circles. The
  // inner track does the same with an inset of 5.
  Shape outer = shapes::RoundRect(2, 2, w - 2, h - 2, h / 2 - 2);
  canvas.Fill(outer, Pen::InkOf(track));
  Shape inner = shapes::RoundRect(5, 5, w - 5, h - 5, h / 2 - 5);
  // Darker at the top and lighter at the bottom, the reverse of the sticker shading, so the track
  // looks sunken.
  canvas.Fill(inner, shaders::Linear({0, 5}, track.Shade(-0.15f), {0, h}, track.Shade(0.2f)));
  // Leaves 3 pixels between the knob and the inner track. At 100 by 50 the radius is 17 and the
  // knob's centre is at x = 75 when on and 25 when off.
  float r = h / 2 - 8;
  float x = on ? w - h / 2 : h / 2;
  canvas.Shadow(shapes::Circle(x, h / 2, r), 0, 2, 3, Rgba{0, 0, 0, 0.3f});
  Shape knob = shapes::Circle(x, h / 2, r);
  canvas.Fill(knob, shaders::Linear({0, h / 2 - r}, Rgba::Hex(0xffffff), {0, h / 2 + r},
                                    Rgba::Hex(0xe4e0e6)));
  return canvas;
}

using Painter = std::function<PixelCanvas(int, int)>;

// Built on the first call and kept from then on. The transparent comparator std::less<> lets a
// string_view be looked up without making a string. A picture added here is known to both Paint
// and Knows.
const std::map<std::string, Painter, std::less<>>& Painters() {
  static const std::map<std::string, Painter, std::less<>> painters = {
      {"ui_levelup_badge", LevelBadge},
      {"ui_pig_glow", PigGlow},
      {"ui_bonus_building", BonusBuilding},
      {"ui_head_frame", HeadFrame},
      {"ui_handbook_frame", HandbookFrame},
      {"ui_handbook_lv_badge", LvBadge},
      {"ui_switch_on", [](int w, int h) { return Switch(w, h, true); }},
      {"ui_switch_off", [](int w, int h) { return Switch(w, h, false); }},
  };
  return painters;
}

}  // namespace

// Draws afresh on every call and keeps nothing. An unknown name gives nullopt, not an empty
// picture.
std::optional<PixelCanvas> ProgressionArt::Paint(std::string_view name, int width, int height) {
  auto it = Painters().find(name);
  if (it == Painters().end()) return std::nullopt;
  return it->second(width, height);
}

bool ProgressionArt::Knows(std::string_view name) {
  return Painters().contains(name);
}

}  // namespace zorvik::app
