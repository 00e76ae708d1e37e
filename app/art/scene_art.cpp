/*
 * Draws the screens' small interface pictures from vector shapes, at whatever pixel size the
 * caller asks for. A request comes in as a sprite name, is looked up in one table, and the painter
 * found there creates a canvas, fills it and returns it by value. Painters work from back to
 * front, so the order of their calls decides what covers what. Some place parts through a pen in
 * 100-unit coordinates, which scale with the picture; others work straight in pixels, so their
 * thin edges keep the same width at every size. The table is the only state the painters share.
 */
#include "app/art/scene_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "app/art/motifs.h"
#include "app/art/pen.h"

namespace zorvik::app {

namespace {

using namespace motifs;

// The float type matters: std::sin of a float expression stays float, and the wave in Water puts
// the result into a braced Point, where a double would be a narrowing error.
constexpr float Pi = std::numbers::pi_v<float>;

// The height of a wide pen's canvas in its units.
float UnitsDown(const PixelCanvas& canvas) {
  // Starting with 100.0f keeps the division in floating point: a 400 by 100 canvas is 25 units
  // down. The width must not be zero.
  return 100.0f * canvas.Height() / canvas.Width();
}

PixelCanvas SingleCoin(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Circle(50, 50, 42), Gold, 5);
  pen.Outline(pen.Circle(50, 50, 31), Gold.Shade(-0.25f), 4);
  pen.Sticker(pen.Star(50, 51, 20, 8.5f, 5), Gold.Shade(0.35f), 2.4f);
  return canvas;
}

PixelCanvas RedPoint(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Fill(pen.Circle(50, 50, 46), White);
  // The gradient is centred at (40, 36), up and to the left of the disc's own centre, so the dot
  // looks like a ball lit from that side.
  pen.Fill(pen.Circle(50, 50, 36),
           shaders::Radial(pen.P(40, 36), pen.L(44), Rgba::Hex(0xff6a55), Rgba::Hex(0xd61f1f)));
  // Softness is given through pen.L, so the blur of the highlight grows with the picture instead
  // of staying a fixed number of pixels.
  pen.Fill(pen.Ellipse(42, 34, 14, 8), Rgba{1, 1, 1, 0.5f}, pen.L(3));
  return canvas;
}

// A grid cell: a sunken wooden tile the heroes stand on.
PixelCanvas Cell(int width, int height) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  float r = w * 0.14f;
  Rgba wood = Rgba::Hex(0xeedcb8);
  // This darker tile reaches to h - 1 and the lighter one painted over it stops at h - 4, which
  // leaves a strip of three pixels at the bottom as the tile's thickness.
  canvas.Fill(shapes::RoundRect(1, 3, w - 1, h - 1, r), wood.Shade(-0.35f));
  canvas.Fill(shapes::RoundRect(1, 1, w - 1, h - 4, r),
              shaders::Linear({0, 0}, wood.Shade(0.15f), {0, h}, wood.Shade(-0.06f)));
  Shape inset = shapes::RoundRect(w * 0.08f, h * 0.08f, w * 0.92f, h * 0.88f, r * 0.7f);
  // The shading runs the other way from the tile's, darker at the top and lighter at the bottom;
  // that reversal is what makes the inset look sunken.
  canvas.Fill(inset, shaders::Linear({0, h * 0.08f}, wood.Shade(-0.12f), {0, h * 0.88f},
                                     wood.Shade(-0.02f)));
  canvas.Fill(shapes::Stroke(inset, 2), wood.Shade(-0.25f).WithAlpha(0.6f));
  canvas.Fill(shapes::Ellipse(w / 2, h * 0.74f, w * 0.3f, h * 0.07f), Rgba{0, 0, 0, 0.08f}, 4);
  return canvas;
}

// A speech bubble whose tail points down at what it talks about.
PixelCanvas Bubble(int width, int height) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  float tail = h * 0.2f;
  Shape body = shapes::RoundRect(4, 4, w - 4, h - tail, h * 0.22f);
  // The tail starts 6 pixels above the body's lower edge, so the union has no gap. With h = 100
  // the body ends at 80, the tail runs from 74 to its tip at 97, and the tip lies slightly left of
  // the tail's base.
  Shape point =
      shapes::Polygon({{w * 0.26f, h - tail - 6}, {w * 0.42f, h - tail - 6}, {w * 0.24f, h - 3}});
  Shape bubble = shapes::Union(body, point);
  canvas.Shadow(bubble, 0, 4, 6, Rgba{0.1f, 0.08f, 0.2f, 0.35f});
  // The grown shape is the orange border and has to go under the bubble, or it would hide it. The
  // body's 4-pixel margin leaves room for these 3 pixels.
  canvas.Fill(shapes::Grow(bubble, 3), Rgba::Hex(0xff9b3d));
  canvas.Fill(bubble, shaders::Linear({0, 0}, Rgba::Hex(0xfffdf4), {0, h}, Rgba::Hex(0xfff0cf)));
  return canvas;
}

// Soft rays: the glow behind a button that has something new.
PixelCanvas Shine(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  // Twelve rays stand Pi/6, or 30 degrees, apart. Each spans 0.13 radians to either side of its
  // axis, about 15 degrees in all, so rays and gaps are almost equally wide.
  for (int i = 0; i < 12; ++i) {
    float a = i * Pi / 6;
    Shape ray = pen.Polygon({{50, 50},
                             {50 + std::cos(a - 0.13f) * 50, 50 + std::sin(a - 0.13f) * 50},
                             {50 + std::cos(a + 0.13f) * 50, 50 + std::sin(a + 0.13f) * 50}});
    // The triangle's outer edge is a straight line about 49.6 units from the centre at its
    // nearest, so cutting at radius 48 gives every ray a rounded end.
    pen.Fill(
        shapes::Intersect(ray, pen.Circle(50, 50, 48)),
        shaders::Radial(pen.P(50, 50), pen.L(50), Rgba::Hex(0xfff6b0), Rgba::Hex(0xffb838, 0.2f)));
  }
  pen.Fill(pen.Circle(50, 50, 26),
           shaders::Radial(pen.P(50, 50), pen.L(26), Rgba{1, 1, 0.9f, 1}, Rgba::Hex(0xffd86a)));
  return canvas;
}

// A ribbon across the battlefield: the boss is coming, the stage is won or lost.
PixelCanvas Banner(Rgba color, int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = WidePen(canvas);
  float h = UnitsDown(canvas);
  Rgba dark = color.Shade(-0.35f);
  // The two notched tails come first because the ribbon's body, from 10 to 90, must cover their
  // inner ends at 16 and 84. They hang down to 0.86 of the height, below the body's 0.78, and so
  // seem to lie behind it.
  pen.Sticker(
      pen.Polygon({{2, h * 0.3f}, {16, h * 0.3f}, {16, h * 0.86f}, {2, h * 0.86f}, {7, h * 0.58f}}),
      dark, 1);
  pen.Sticker(
      pen.Polygon(
          {{98, h * 0.3f}, {84, h * 0.3f}, {84, h * 0.86f}, {98, h * 0.86f}, {93, h * 0.58f}}),
      dark, 1);
  pen.Sticker(pen.Box(10, h * 0.14f, 90, h * 0.78f, 3), color, 1.2f);
  pen.Outline(pen.Box(13, h * 0.22f, 87, h * 0.7f, 2), Gold.WithAlpha(0.85f), 0.7f);
  Sparkle(pen, 12, h * 0.16f, 4);
  Sparkle(pen, 88, h * 0.74f, 3);
  return canvas;
}

// The boss red pocket of the right column: a red pocket under a horned crown.
PixelCanvas BossPocket(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Shape body = pen.Box(20, 26, 80, 94, 9);
  pen.Sticker(body, Red, 2.4f);
  // The ellipse is wider than the pocket, 10 to 90 against 20 to 80, and is cut to it so the flap
  // follows the pocket's sides. Its lower half ends at 50, where the gradient ends too.
  Shape flap = shapes::Intersect(body, pen.Ellipse(50, 26, 40, 24));
  pen.Fill(flap, shaders::Linear(pen.P(0, 26), Red.Shade(0.05f), pen.P(0, 50), Red.Shade(-0.3f)));
  pen.Sticker(pen.Circle(50, 62, 14), Gold, 1.8f);
  Yen(pen, 50, 62, 15, Red.Shade(-0.25f));
  Rgba horn = Rgba::Hex(0xf4e6c8);
  pen.Sticker(pen.Polygon({{22, 30}, {10, 4}, {34, 22}}), horn, 1.8f);
  pen.Sticker(pen.Polygon({{78, 30}, {90, 4}, {66, 22}}), horn, 1.8f);
  // The crown is painted after the horns so that its base overlaps their inner corners.
  pen.Sticker(pen.Polygon({{32, 30}, {32, 12}, {41, 20}, {50, 8}, {59, 20}, {68, 12}, {68, 30}}),
              Gold, 1.8f);
  Sparkle(pen, 88, 40, 6);
  return canvas;
}

// The energy flask: a glass bulb, empty in the middle where the water shows through.
PixelCanvas Flask(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba glass = Rgba::Hex(0xbfe6f7);
  // This disc is translucent and nothing later fills the middle, so whatever lies behind the flask
  // stays visible. An opaque colour here would hide the water.
  pen.Fill(pen.Circle(50, 50, 47), Rgba{0.1f, 0.2f, 0.35f, 0.35f});
  pen.Fill(shapes::Stroke(pen.Circle(50, 50, 45), pen.L(6)), Pen::InkOf(glass));
  pen.Fill(shapes::Stroke(pen.Circle(50, 50, 45), pen.L(4)), glass);
  // The box keeps only the upper left part of the inner ring, which turns it into a curved glint.
  pen.Fill(
      shapes::Intersect(shapes::Stroke(pen.Circle(50, 50, 38), pen.L(4)), pen.Box(0, 0, 45, 45)),
      Rgba{1, 1, 1, 0.55f});
  return canvas;
}

PixelCanvas Water(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba blue = Rgba::Hex(0x3fa9f5);
  Shape disc = pen.Circle(50, 50, 48);
  pen.Fill(disc, shaders::Linear(pen.P(0, 0), blue.Shade(0.3f), pen.P(0, 100), blue.Shade(-0.2f)));
  // The outline runs along the top edge from left to right, then back along the wave from x = 100
  // to 0 in steps of 5. The sine repeats every ten steps, giving two waves across, with y between
  // about 5 and 11. Cutting it to the disc leaves a lighter cap as the water's surface.
  std::vector<Point> wave{{0, 0}, {100, 0}};
  for (int i = 0; i <= 20; ++i) wave.push_back({100 - i * 5.0f, 8 + 3 * std::sin(i * Pi / 5)});
  pen.Fill(shapes::Intersect(disc, pen.Polygon(wave)), blue.Shade(0.55f));
  // Spelling out std::tuple in the first entry gives the braced list its element type; the other
  // entries are converted to it.
  for (auto [x, y, r] :
       {std::tuple{34.0f, 60.0f, 4.0f}, {60.0f, 74.0f, 3.0f}, {66.0f, 40.0f, 2.5f}})
    pen.Outline(pen.Circle(x, y, r), Rgba{1, 1, 1, 0.6f}, 1.2f);
  return canvas;
}

// A dark plate that keeps a caption readable over the battlefield.
PixelCanvas Plate(int width, int height) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  Shape plate = shapes::RoundRect(1, 1, w - 1, h - 1, h * 0.45f);
  canvas.Fill(plate, shaders::Linear({0, 0}, Rgba::Hex(0x3a3258), {0, h}, Rgba::Hex(0x1b1630)));
  canvas.Fill(shapes::Stroke(plate, 2), Rgba::Hex(0xffd86a, 0.8f));
  return canvas;
}

// The small gold ribbon under the withdrawal button.
PixelCanvas Ribbon(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = WidePen(canvas);
  float h = UnitsDown(canvas);
  // The middle points at 8 and 92 lie 6 units inside the corners, which cuts a notch into both
  // ends.
  pen.Sticker(pen.Polygon({{2, 2}, {98, 2}, {92, h / 2}, {98, h - 2}, {2, h - 2}, {8, h / 2}}),
              Gold, 1.5f);
  for (float x : {22.0f, 50.0f, 78.0f}) Sparkle(pen, x, h / 2, h * 0.28f, Gold.Shade(0.6f));
  return canvas;
}

// The card of one day of the sign-in.
PixelCanvas DayCard(int width, int height) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  Rgba paper = Rgba::Hex(0xfff1d6);
  Shape card = shapes::RoundRect(2, 2, w - 2, h - 4, w * 0.12f);
  // The card moved down by 2 pixels shows only as a darker lower edge. The card itself stops at h
  // - 4, so the moved copy still ends inside the canvas.
  canvas.Fill(shapes::Move(card, 0, 2), paper.Shade(-0.3f));
  canvas.Fill(card, shaders::Linear({0, 0}, paper.Shade(0.2f), {0, h}, paper.Shade(-0.05f)));
  // The header is a plain rectangle cut to the card, which gives it the card's rounded upper
  // corners. The outline is drawn afterwards so that it also runs over the header.
  canvas.Fill(shapes::Intersect(card, shapes::RoundRect(0, 0, w, h * 0.24f, 0)),
              Rgba::Hex(0xff9b3d));
  canvas.Fill(shapes::Stroke(card, 2), paper.Shade(-0.35f));
  return canvas;
}

// The gold frame around today's card, or around the chosen amount.
PixelCanvas SelectFrame(int width, int height) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  Shape frame = shapes::RoundRect(7, 7, w - 7, h - 7, std::min(w, h) * 0.14f);
  // Three strokes follow the same edge from widest to narrowest, because a wider one painted later
  // would bury the others. The inside is never filled, so the framed card or amount shows through.
  canvas.Fill(shapes::Stroke(frame, 12), Rgba::Hex(0xffe27a, 0.5f), 5);
  canvas.Fill(shapes::Stroke(frame, 8),
              shaders::Linear({0, 0}, Rgba::Hex(0xfff0a0), {0, h}, Rgba::Hex(0xe89a1a)));
  canvas.Fill(shapes::Stroke(frame, 2), Rgba::Hex(0xfffbe0));
  // Stars of radius 9 centred 10 pixels in from the edges reach to 1 pixel from the border, so
  // they are not cut off.
  for (Point corner : {Point{10, 10}, Point{w - 10, 10}, Point{10, h - 10}, Point{w - 10, h - 10}})
    canvas.Fill(shapes::Star(corner.x, corner.y, 9, 3.5f, 4), Rgba::Hex(0xffffff));
  return canvas;
}

// A grey pill with a padlock: a button that cannot be used yet.
PixelCanvas LockedButton(int width, int height) {
  PixelCanvas canvas(width, height);
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  Rgba grey = Rgba::Hex(0xa7acb8);
  Shape outer = shapes::RoundRect(1, 1, w - 1, h - 1, h * 0.42f);
  canvas.Fill(outer, grey.Shade(-0.4f));
  // The face leaves 2 pixels of the dark pill above it but 6 below, which gives the button its
  // raised look. It spans from 3 to h - 7, so the height must be more than 10 pixels.
  Shape face = shapes::RoundRect(4, 3, w - 4, h - 7, h * 0.42f - 3);
  canvas.Fill(face, shaders::Linear({0, 3}, grey.Shade(0.25f), {0, h - 7}, grey.Shade(-0.08f)));
  // Origin and scale depend on the height alone, so the padlock stays at the left end however wide
  // the button is. At h = 100 its unit box covers x from 10 to 80 and y from 12 to 82.
  Pen pen(canvas, h * 0.1f, h * 0.12f, h * 0.7f / 100);
  // The shackle is a rounded box's outline with everything below 44 removed. The lock's body
  // starts at 40, so it covers the cut ends.
  pen.Fill(shapes::Subtract(shapes::Stroke(pen.Box(30, 8, 70, 60, 20), pen.L(8)),
                            pen.Box(0, 44, 100, 100)),
           grey.Shade(-0.45f));
  pen.Fill(pen.Box(20, 40, 80, 92, 10), grey.Shade(-0.45f));
  pen.Fill(pen.Circle(50, 62, 7), grey.Shade(0.3f));
  return canvas;
}

// The buttons of the main page's columns, each a picture of its feature on a round badge.
PixelCanvas Calendar(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0x5fb84a));
  pen.Sticker(pen.Box(24, 28, 76, 78, 7), White, 2);
  pen.Fill(pen.Box(24, 28, 76, 42, 6), Red);
  for (float x : {36.0f, 64.0f})
    pen.Sticker(pen.Capsule(x, 22, x, 34, 3.5f), Rgba::Hex(0x8e86a8), 1.2f);
  // Both strokes of the tick share the point (47, 69), and their round ends make a smooth corner
  // there.
  pen.Fill(shapes::Union(pen.Capsule(38, 60, 47, 69, 3.5f), pen.Capsule(47, 69, 64, 50, 3.5f)),
           Rgba::Hex(0x3dbb5a));
  return canvas;
}

PixelCanvas Clipboard(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0x3fa9f5));
  pen.Sticker(pen.Box(28, 22, 72, 82, 6), Rgba::Hex(0xc98b4f), 2);
  pen.Fill(pen.Box(33, 30, 67, 77, 3), White);
  pen.Sticker(pen.Box(40, 16, 60, 28, 4), Rgba::Hex(0x8e86a8), 1.4f);
  for (float y : {42.0f, 54.0f, 66.0f}) {
    pen.Fill(pen.Circle(40, y, 3), Rgba::Hex(0x3dbb5a));
    pen.Fill(pen.Capsule(47, y, 62, y, 2), Rgba::Hex(0xb7bfd6));
  }
  return canvas;
}

PixelCanvas GoalFlag(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0xb548e8));
  pen.Sticker(pen.Capsule(34, 20, 34, 82, 3), Rgba::Hex(0xe3cfb4), 1.4f);
  // The pennant's straight side is at 37, the right edge of a pole centred on 34 with radius 3.
  pen.Sticker(pen.Polygon({{37, 22}, {74, 30}, {37, 50}}), Gold, 1.8f);
  pen.Fill(pen.Ellipse(34, 82, 14, 4), Rgba{0, 0, 0, 0.25f});
  Sparkle(pen, 70, 62, 8);
  return canvas;
}

PixelCanvas Book(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0xff8c42));
  pen.Sticker(pen.Box(24, 22, 76, 78, 5), Rgba::Hex(0x8c2f39), 2);
  // The pale strip along the foot of the cover stands for the edges of the pages.
  pen.Fill(pen.Box(28, 70, 76, 78, 2), White.WithAlpha(0.9f));
  pen.Sticker(pen.Star(50, 46, 14, 6, 5), Gold, 1.4f);
  return canvas;
}

PixelCanvas Clock(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0xff6b6b));
  for (float x : {30.0f, 70.0f}) pen.Sticker(pen.Circle(x, 26, 8), Gold, 1.4f);
  // The face follows the two bells so that it overlaps them where they meet.
  pen.Sticker(pen.Circle(50, 54, 27), White, 2.4f);
  // The longer hand points straight up and the shorter one to the lower right, so the clock reads
  // about four. The red hub comes last to cover the joint.
  pen.Fill(pen.Capsule(50, 54, 50, 37, 2.6f), Ink);
  pen.Fill(pen.Capsule(50, 54, 62, 60, 2.6f), Ink);
  pen.Fill(pen.Circle(50, 54, 3), Red);
  return canvas;
}

PixelCanvas Building(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0x16a394));
  pen.Sticker(pen.Box(30, 30, 70, 80, 3), Rgba::Hex(0xffd27a), 2);
  pen.Sticker(pen.Polygon({{26, 32}, {50, 16}, {74, 32}}), Red, 1.6f);
  // Each window is placed around its (x, y); the first one, at (39, 40), covers 34 to 44 across
  // and 36 to 45 down.
  for (float y : {40.0f, 54.0f})
    for (float x : {39.0f, 61.0f})
      pen.Fill(pen.Box(x - 5, y - 4, x + 5, y + 5, 1.5f), Rgba::Hex(0x3fa9f5));
  pen.Fill(pen.Box(44, 66, 56, 80, 2), Rgba::Hex(0x8c5a2b));
  Coin(pen, 74, 72, 11);
  return canvas;
}

using Painter = std::function<PixelCanvas(int, int)>;

// The table is built on the first call and then reused. std::less<> lets a string_view be looked
// up without making a std::string. The banners need lambdas because Banner takes a colour before
// the size. A picture added here is at once available to both Paint and Knows.
const std::map<std::string, Painter, std::less<>>& Painters() {
  static const std::map<std::string, Painter, std::less<>> painters = {
      {"ui_icon_coin", SingleCoin},
      {"ui_red_point", RedPoint},
      {"ui_cell", Cell},
      {"ui_bubble", Bubble},
      {"ui_fx_shine", Shine},
      {"ui_banner_boss", [](int w, int h) { return Banner(Rgba::Hex(0xd8342c), w, h); }},
      {"ui_banner_fail", [](int w, int h) { return Banner(Rgba::Hex(0x6d7285), w, h); }},
      {"ui_banner_win", [](int w, int h) { return Banner(Rgba::Hex(0xf0a020), w, h); }},
      {"ui_icon_boss_hb", BossPocket},
      {"ui_energy_flask", Flask},
      {"ui_energy_water", Water},
      {"ui_ribbon_withdraw", Ribbon},
      {"ui_plate", Plate},
      {"ui_btn_icon_sign", Calendar},
      {"ui_btn_icon_task", Clipboard},
      {"ui_btn_icon_goal", GoalFlag},
      {"ui_btn_icon_book", Book},
      {"ui_btn_icon_online", Clock},
      {"ui_btn_icon_bonus", Building},
      {"ui_card_day", DayCard},
      {"ui_frame_select", SelectFrame},
      {"ui_btn_locked", LockedButton},
  };
  return painters;
}

}  // namespace

std::optional<PixelCanvas> SceneArt::Paint(std::string_view name, int width, int height) {
  // Names must match a key exactly, including case; there is no fallback picture here, and the
  // caller gets nullopt for an unknown name.
  auto it = Painters().find(name);
  if (it == Painters().end()) return std::nullopt;
  return it->second(width, height);
}

bool SceneArt::Knows(std::string_view name) {
  return Painters().contains(name);
}

}  // namespace zorvik::app
