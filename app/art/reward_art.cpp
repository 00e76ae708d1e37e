/*
 * Paints reward icons, and the marks laid over them, from code. A name is looked up in a table,
 * and the painter found there draws on a new canvas of the requested size, which it returns. The
 * painters share a 100-unit square and build each object in layers, so the order of calls decides
 * what hides what. Tilted objects are made of several polygons turned by the same angle around the
 * same pivot, which keeps their parts aligned.
 */
#include "app/art/reward_art.h"

#include <functional>
#include <map>
#include <string>

#include "app/art/motifs.h"
#include "app/art/pen.h"

namespace zorvik::app {

namespace {

using namespace motifs;

// One coin of a stack seen from the side: a rim of `thick` units under its face.
void StackedCoin(Pen& pen, float x, float y, float rx, float ry, float thick) {
  // The lower ellipse gives the rim its curved bottom, and the box fills the gap up to the face.
  Shape side =
      shapes::Union(pen.Ellipse(x, y + thick, rx, ry), pen.Box(x - rx, y, x + rx, y + thick));
  // The outline is grown from rim and face joined together, so it runs around the whole coin with
  // no dark line between the two.
  pen.Fill(shapes::Grow(shapes::Union(side, pen.Ellipse(x, y, rx, ry)), pen.L(2)),
           Pen::InkOf(Gold));
  pen.Fill(side, Gold.Shade(-0.3f));
  pen.Fill(pen.Ellipse(x, y, rx, ry), Gold.Shade(0.15f));
  pen.Outline(pen.Ellipse(x, y, rx * 0.72f, ry * 0.62f), Gold.Shade(-0.2f), 1.4f);
}

// A stack of coins and a big coin in front of it.
PixelCanvas Money(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Fill(pen.Ellipse(50, 91, 40, 5), Rgba{0, 0, 0, 0.18f}, pen.L(2));
  // Goes from the bottom up, with faces at y = 78, 67, 56 and 45, so each coin covers the back of
  // the one below and leaves its front visible.
  for (int i = 0; i < 4; ++i) StackedCoin(pen, 34, 78 - i * 11, 24, 8, 7);
  // Comes after the stack because it overlaps the stack's right side.
  pen.Sticker(pen.Circle(62, 60, 28), Gold, 2.6f);
  pen.Outline(pen.Circle(62, 60, 21), Gold.Shade(-0.25f), 2.2f);
  pen.Sticker(pen.Star(62, 61, 14, 6, 5), Gold.Shade(0.35f), 1.6f);
  Sparkle(pen, 84, 22, 8);
  Sparkle(pen, 18, 28, 5);
  return canvas;
}

// Turns the corners in units and only then maps them to pixels, so the pivot has to be in units as
// well. The points are taken by value, so the caller's list is not changed. The polygon has sharp
// corners; growing the result rounds them.
Shape Turned(const Pen& pen, std::vector<Point> points, Point pivot, float degrees) {
  for (Point& p : points) p = Rotate(p, pivot, degrees);
  return pen.Polygon(points);
}

// A red pocket with a banknote showing at its top: cash paid out in yuan.
PixelCanvas Yuan(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba green = Rgba::Hex(0x5fcf7a);
  // The pivot (51, 33) is the middle of the note, so the note tilts in place. Its stripe and
  // square repeat the same pivot and 10 degrees and have to change along with it.
  Shape note =
      shapes::Grow(Turned(pen, {{28, 8}, {74, 8}, {74, 58}, {28, 58}}, {51, 33}, 10), pen.L(2));
  pen.Sticker(note, green, 2);
  pen.Fill(
      shapes::Intersect(note, Turned(pen, {{28, 18}, {74, 18}, {74, 24}, {28, 24}}, {51, 33}, 10)),
      green.Shade(-0.25f));
  pen.Outline(Turned(pen, {{48, 26}, {60, 26}, {60, 38}, {48, 38}}, {51, 33}, 10),
              green.Shade(-0.35f), 1.6f);
  Shape body = pen.Box(16, 34, 84, 94, 8);
  // The pocket starts at y = 34 and is painted over the note, so only the note's top looks out.
  pen.Sticker(body, Red, 2.4f);
  // The ellipse reaches down to 52 and the body begins at 34, so the flap is the part between, and
  // its gradient runs over just that range.
  Shape flap = shapes::Intersect(body, pen.Ellipse(50, 30, 44, 22));
  pen.Fill(flap, shaders::Linear(pen.P(0, 34), Red.Shade(0.1f), pen.P(0, 52), Red.Shade(-0.25f)));
  pen.Outline(shapes::Intersect(pen.Ellipse(50, 30, 44, 22), pen.Box(14, 40, 86, 60)),
              Red.Shade(-0.5f), 1.4f);
  // The seal reaches up to 42 and hides the middle of the flap's lower edge, so it must follow the
  // flap, and the sign must follow the seal.
  pen.Sticker(pen.Circle(50, 56, 14), Gold, 1.8f);
  Yen(pen, 50, 56, 15, Red.Shade(-0.25f));
  pen.Fill(pen.Box(22, 84, 78, 88, 2), Gold.WithAlpha(0.7f));
  Sparkle(pen, 86, 30, 7);
  return canvas;
}

// A lightning bolt bigger than its blue disc: energy to buy heroes with.
PixelCanvas Energy(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba blue = Rgba::Hex(0x3fa9f5);
  // The disc then covers the middle of the glow, leaving only the halo around it.
  pen.Glow(pen.Circle(50, 54, 34), blue.WithAlpha(0.45f), 12);
  pen.Sticker(pen.Circle(50, 54, 34), blue, 2.6f);
  // The light is centred up and to the left of the disc's middle, which makes the disc look domed.
  pen.Fill(pen.Circle(50, 54, 28),
           shaders::Radial(pen.P(40, 42), pen.L(40), blue.Shade(0.4f), blue.Shade(-0.15f)));
  // The bolt runs from 4 to 98 while the disc covers 20 to 88, so it sticks out at both ends.
  pen.Sticker(pen.Polygon({{62, 4}, {22, 60}, {48, 60}, {36, 98}, {80, 40}, {54, 40}}), Gold, 3);
  Sparkle(pen, 84, 18, 8);
  Sparkle(pen, 14, 30, 5);
  return canvas;
}

// A gold star with a green arrow going up: experience towards the next player level.
PixelCanvas Experience(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Glow(pen.Star(46, 48, 40, 20, 5), Gold.WithAlpha(0.4f), 10);
  pen.Sticker(pen.Star(46, 48, 42, 20, 5), Gold, 3);
  pen.Fill(pen.Star(46, 48, 24, 11, 5), Gold.Shade(0.4f));
  Rgba green = Rgba::Hex(0x4cc35a);
  pen.Sticker(pen.Circle(72, 72, 21), green, 2.6f);
  // The head ends at 71 and the shaft starts at 68. That overlap makes them one shape, so the
  // outline does not cut across the join.
  Shape arrow =
      shapes::Union(pen.Polygon({{72, 56}, {85, 71}, {59, 71}}), pen.Box(66.5f, 68, 77.5f, 86, 2));
  pen.Sticker(arrow, White, 1.4f);
  Sparkle(pen, 86, 20, 7);
  return canvas;
}

// A violet coin with a play sign: coins earned by watching adverts.
PixelCanvas AdCoin(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba violet = Rgba::Hex(0x9b6bff);
  pen.Fill(pen.Ellipse(50, 93, 30, 4), Rgba{0, 0, 0, 0.18f}, pen.L(2));
  // The same circle 4 units lower gives the coin its thickness. It reaches 94 and the outlined
  // face 93, so a thin dark edge is left at the bottom.
  pen.Fill(pen.Circle(50, 54, 40), violet.Shade(-0.45f));
  pen.Sticker(pen.Circle(50, 50, 40), violet, 3);
  pen.Outline(pen.Circle(50, 50, 31), violet.Shade(-0.3f), 2.4f);
  pen.Sticker(pen.Box(30, 34, 70, 66, 7), White, 1.8f);
  pen.Fill(pen.Polygon({{44, 40}, {60, 50}, {44, 60}}), violet.Shade(-0.2f));
  Sparkle(pen, 82, 16, 8);
  return canvas;
}

// Two puzzle pieces: the chips that make up a phone or a cash prize.
PixelCanvas Chip(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  // A second pen at 0.7 scale with its origin at (4, 2): its 100-unit square covers 4 to 74 across
  // and 2 to 72 down. The front one covers 28 to 98 and 30 to 100, overlapping it.
  Pen back(canvas, pen.P(4, 2).x, pen.P(4, 2).y, pen.Scale() * 0.7f);
  // The outline is measured with the full-size pen, so it does not get thinner along with the
  // piece.
  pen.Fill(shapes::Grow(PuzzlePiece(back), pen.L(2)), Pen::InkOf(Rgba::Hex(0x3fa9f5)));
  pen.Fill(PuzzlePiece(back), back.Shaded(PuzzlePiece(back), Rgba::Hex(0x3fa9f5)));
  Pen front(canvas, pen.P(28, 30).x, pen.P(28, 30).y, pen.Scale() * 0.7f);
  Rgba orange = Rgba::Hex(0xff9f43);
  pen.Sticker(PuzzlePiece(front), orange, 2.6f);
  Point star = front.P(48, 56);
  // front.P has already given pixels, so they can serve as a pen's origin. At the full scale the
  // star's sizes are again in units of the whole picture, not of the smaller piece.
  Pen local(canvas, star.x, star.y, pen.Scale());
  local.Sticker(local.Star(0, 0, 14, 6, 5), Gold.Shade(0.3f), 1.6f);
  Sparkle(pen, 86, 14, 7);
  return canvas;
}

// A phone leaning in a burst of rays: the phone prize.
PixelCanvas Phone(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Fill(pen.Star(50, 52, 50, 30, 12, 8), Gold.WithAlpha(0.5f), pen.L(1.5f));
  Point pivot{50, 52};
  // The polygon is drawn 6 units too small on each side, and growing it by 6 brings it to size
  // with rounded corners.
  Shape body =
      shapes::Grow(Turned(pen, {{32, 12}, {68, 12}, {68, 92}, {32, 92}}, pivot, 12), pen.L(6));
  pen.Sticker(body, Rgba::Hex(0x3b3f58), 2.4f);
  Shape screen =
      shapes::Grow(Turned(pen, {{33, 18}, {67, 18}, {67, 80}, {33, 80}}, pivot, 12), pen.L(1.5f));
  pen.Fill(screen,
           shaders::Linear(pen.P(30, 14), Rgba::Hex(0x7ff3ff), pen.P(70, 84), Rgba::Hex(0x6a4cc4)));
  // The glare is a slanted band wider than the screen; the intersection trims it to the screen's
  // edges.
  pen.Fill(
      shapes::Intersect(screen, Turned(pen, {{30, 58}, {72, 24}, {72, 40}, {30, 74}}, pivot, 12)),
      Rgba{1, 1, 1, 0.28f});
  // Turned by the same 12 degrees as the body, but in pixels. The circle is therefore painted on
  // the canvas directly, as the pen would map its centre a second time.
  Point button = Rotate(pen.P(50, 86), pen.P(pivot.x, pivot.y), 12);
  canvas.Fill(shapes::Circle(button.x, button.y, pen.L(3)), Rgba::Hex(0x8e86a8));
  Sparkle(pen, 84, 16, 9, Gold.Shade(0.4f));
  Sparkle(pen, 16, 76, 6);
  return canvas;
}

// A green seal with a white tick, laid over a reward already taken.
PixelCanvas Claimed(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba green = Rgba::Hex(0x3dbb5a);
  pen.Fill(pen.Circle(50, 53, 44), Rgba{0, 0, 0, 0.22f}, pen.L(3));
  // White reaches 45 units and the outlined green disc 42, so a white ring of 3 units remains.
  pen.Fill(pen.Circle(50, 50, 45), White);
  pen.Sticker(pen.Circle(50, 50, 40), green, 2);
  pen.Outline(pen.Circle(50, 50, 33), White.WithAlpha(0.6f), 1.6f);
  // The two strokes share the point (44, 65) and the same radius, so the bend comes out round and
  // without a gap.
  Shape tick = shapes::Union(pen.Capsule(30, 51, 44, 65, 6.5f), pen.Capsule(44, 65, 71, 35, 6.5f));
  pen.Fill(shapes::Grow(tick, pen.L(2.2f)), green.Shade(-0.5f));
  pen.Fill(tick, White);
  return canvas;
}

// A padlock, laid over a reward that is not reachable yet.
PixelCanvas Locked(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba steel = Rgba::Hex(0xb7bfd6);
  // Only the outline of a rounded box is used, and everything from y = 46 down is cut away, which
  // leaves an arch with two legs.
  Shape shackle = shapes::Subtract(shapes::Stroke(pen.Box(30, 10, 70, 62, 20), pen.L(9)),
                                   pen.Box(0, 46, 100, 100));
  pen.Sticker(shackle, steel, 2.4f);
  // The body begins at 42, above the cut at 46, so it hides the open ends of the shackle. It has
  // to be painted after it.
  Shape body = pen.Box(18, 42, 82, 94, 10);
  pen.Sticker(body, Gold.Shade(-0.05f), 3);
  pen.Fill(pen.Box(24, 48, 76, 54, 3), Rgba{1, 1, 1, 0.35f});
  // The round hole ends at 71 and the slot begins at 66, so they join into one opening.
  Shape keyhole =
      shapes::Union(pen.Circle(50, 64, 7), pen.Polygon({{46, 66}, {54, 66}, {57, 82}, {43, 82}}));
  pen.Fill(keyhole, Ink);
  return canvas;
}

using Painter = std::function<PixelCanvas(int, int)>;

// A function-local static, filled on first use and not changed afterwards. Since std::less<>
// compares strings with string_view directly, a lookup makes no copy of the name.
const std::map<std::string, Painter, std::less<>>& Painters() {
  static const std::map<std::string, Painter, std::less<>> painters = {
      {"ui_icon_reward_money", Money},   {"ui_icon_reward_yuan", Yuan},
      {"ui_icon_reward_energy", Energy}, {"ui_icon_reward_exp", Experience},
      {"ui_icon_reward_adcoin", AdCoin}, {"ui_icon_reward_chip", Chip},
      {"ui_icon_reward_phone", Phone},   {"ui_mark_claimed", Claimed},
      {"ui_mark_locked", Locked},
  };
  return painters;
}

}  // namespace

// The table holds functions, not pictures, so each call paints a new canvas. Names outside the
// table give nullopt.
std::optional<PixelCanvas> RewardArt::Paint(std::string_view name, int width, int height) {
  auto it = Painters().find(name);
  if (it == Painters().end()) return std::nullopt;
  return it->second(width, height);
}

// Answers from the same table as Paint without drawing, so the two cannot disagree about a name.
bool RewardArt::Knows(std::string_view name) {
  return Painters().contains(name);
}

}  // namespace zorvik::app
