#include "app/art/icon_art.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "app/art/hero_art.h"
#include "app/art/motifs.h"
#include "app/art/pen.h"

namespace zorvik::app {

namespace {

using namespace motifs;

constexpr float Pi = std::numbers::pi_v<float>;

// Reads the number behind a prefix: "ui_icon_pig_3" with "ui_icon_pig_" gives 3. A wrong prefix,
// nothing after it or text that does not start with a number all give 0, which can mean "no match"
// because the numbered families start at 1.
int NumberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  // The copy gives atoi the terminating zero it needs, which a string_view does not promise.
  std::string rest(name.substr(prefix.size()));
  return rest.empty() ? 0 : std::atoi(rest.c_str());
}

// A glossy pill: the look of every button picture.
PixelCanvas Pill(int width, int height, Rgba base, Rgba rim) {
  // There is no Pen here: the insets are plain pixels, so the rim stays equally thin on a large
  // and a small button, while the corner radius and the gloss follow the size.
  PixelCanvas canvas(width, height);
  float h = static_cast<float>(height);
  float w = static_cast<float>(width);
  float radius = h * 0.42f;
  Shape outer = shapes::RoundRect(1, 1, w - 1, h - 1, radius);
  canvas.Fill(outer, rim);
  Shape face = shapes::RoundRect(4, 3, w - 4, h - 7, radius - 3);
  // The face's own shape, moved down 3 pixels and darkened, must be filled before the face so that
  // only its lower edge stays visible as a lip. At height 80 the face ends at 73, the lip at 76
  // and the rim at 79.
  canvas.Fill(shapes::Move(face, 0, 3), base.Shade(-0.35f));
  canvas.Fill(face, shaders::Linear({0, 3}, base.Shade(0.3f), {0, h - 7}, base.Shade(-0.08f)));
  Shape gloss = shapes::RoundRect(w * 0.1f, 6, w * 0.9f, h * 0.42f, h * 0.18f);
  canvas.Fill(gloss,
              shaders::Linear({0, 6}, Rgba{1, 1, 1, 0.55f}, {0, h * 0.42f}, Rgba{1, 1, 1, 0.05f}));
  return canvas;
}

// The pen's unit is a hundredth of the width, so the height in units depends on the proportions: a
// 200 by 260 canvas is 130 units high and the packet ends at 126. The width must not be zero, as
// it is the divisor.
PixelCanvas RedPocket(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = WidePen(canvas);
  float bottom = 100.0f * height / width - 4;
  Shape body = pen.Box(8, 6, 92, bottom, 12);
  pen.Sticker(body, Red, 2.4f);
  pen.Fill(pen.Box(14, bottom - 12, 86, bottom - 8, 2), Gold.WithAlpha(0.7f));
  // Cutting the wide ellipse with the body keeps the flap inside the packet's rounded corners. Its
  // lowest point is 10 + 40 = 50, where the gradient ends and the coin is centred, so these
  // numbers move together.
  Shape flap = shapes::Intersect(body, pen.Ellipse(50, 10, 58, 40));
  pen.Fill(flap, shaders::Linear(pen.P(0, 6), Red.Shade(-0.05f), pen.P(0, 50), Red.Shade(-0.3f)));
  pen.Outline(shapes::Intersect(pen.Ellipse(50, 10, 58, 40), pen.Box(6, 20, 94, 60)),
              Red.Shade(-0.5f), 1.4f);
  pen.Sticker(pen.Circle(50, 50, 15), Gold, 1.8f);
  Yen(pen, 50, 50, 15, Red.Shade(-0.25f));
  Sparkle(pen, 80, 22, 6);
  return canvas;
}

// The stone is six facets laid over one silhouette. They meet at shared corners such as (38, 42),
// (62, 42) and (50, 88), so a corner that moves has to move in each polygon that uses it, or a gap
// or overlap appears.
PixelCanvas Diamond(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba blue = Rgba::Hex(0x46c7f0);
  Shape gem = pen.Polygon({{28, 22}, {72, 22}, {92, 42}, {50, 88}, {8, 42}});
  // The silhouette grown by 3 units goes down first in the ink colour; the gem then covers its
  // middle and leaves the border. The facets are plain fills, so no ink lines run between them.
  pen.Fill(shapes::Grow(gem, pen.L(3)), Pen::InkOf(blue));
  pen.Fill(gem, blue);
  pen.Fill(pen.Polygon({{28, 22}, {72, 22}, {62, 42}, {38, 42}}), blue.Shade(0.45f));
  pen.Fill(pen.Polygon({{8, 42}, {28, 22}, {38, 42}}), blue.Shade(0.2f));
  pen.Fill(pen.Polygon({{92, 42}, {72, 22}, {62, 42}}), blue.Shade(-0.1f));
  pen.Fill(pen.Polygon({{8, 42}, {38, 42}, {50, 88}}), blue.Shade(-0.05f));
  pen.Fill(pen.Polygon({{38, 42}, {62, 42}, {50, 88}}), blue.Shade(0.25f));
  pen.Fill(pen.Polygon({{62, 42}, {92, 42}, {50, 88}}), blue.Shade(-0.3f));
  Sparkle(pen, 34, 30, 8);
  Sparkle(pen, 80, 16, 5);
  return canvas;
}

PixelCanvas Energy(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba blue = Rgba::Hex(0x3fa9f5);
  pen.Sticker(pen.Circle(50, 52, 42), blue, 3);
  // The gradient's centre lies up and left of the disc's, which makes the disc look domed and lit
  // from that side. The bolt has to follow, or this fill would cover it.
  pen.Fill(pen.Circle(50, 52, 35),
           shaders::Radial(pen.P(40, 40), pen.L(45), blue.Shade(0.35f), blue.Shade(-0.15f)));
  Shape bolt = pen.Polygon({{58, 12}, {26, 58}, {48, 58}, {40, 92}, {76, 44}, {54, 44}});
  pen.Sticker(bolt, Gold, 2.6f);
  Sparkle(pen, 78, 22, 7);
  return canvas;
}

PixelCanvas Phone(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(pen.Box(26, 6, 74, 94, 10), Rgba::Hex(0x3b3f58), 2.4f);
  pen.Fill(pen.Box(30, 14, 70, 82, 4),
           shaders::Linear(pen.P(30, 14), Rgba::Hex(0x7ff3ff), pen.P(70, 82), Rgba::Hex(0x6a4cc4)));
  // The glare needs no clipping, because its left and right edges sit exactly on the screen's
  // sides at 30 and 70. If the screen is resized, these have to follow.
  pen.Fill(pen.Polygon({{30, 60}, {70, 24}, {70, 40}, {30, 76}}), Rgba{1, 1, 1, 0.25f});
  pen.Fill(pen.Capsule(44, 10, 56, 10, 1.2f), Rgba::Hex(0x8e86a8));
  pen.Fill(pen.Circle(50, 88, 3), Rgba::Hex(0x8e86a8));
  Sparkle(pen, 80, 16, 8, Gold.Shade(0.4f));
  return canvas;
}

PixelCanvas SevenVideo(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0xff7a59));
  pen.Sticker(pen.Box(20, 28, 80, 72, 8), Rgba::Hex(0x3b3f58), 2);
  pen.Sticker(pen.Polygon({{42, 38}, {64, 50}, {42, 62}}), White, 1.6f);
  return canvas;
}

PixelCanvas SevenHero(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, Rgba::Hex(0x5fb84a));
  // A second pen gives the figure its own 100-unit box inside the badge: at scale 0.7 it covers 16
  // to 86 across and 10 to 80 down. Taking the origin from pen.P carries over the centring that
  // SquarePen did on a canvas that is not square.
  Pen figure(canvas, pen.P(16, 10).x, pen.P(16, 10).y, pen.Scale() * 0.7f);
  // Level 4 is series (4-1)/6 = 0 and role (4-1)%6 = 3, the grassland knight; the empty pose
  // leaves it at rest.
  HeroArt::PaintFigure(figure, 4, {});
  return canvas;
}

// Draws the gold ring as a full disc, covers all but its outer 4 units with eight slices, and puts
// the hub on last to hide the point where the slices meet. The turn is in radians. The loops and
// the angle step of Pi / 4 both assume eight colours.
void Wheel(Pen& pen, float x, float y, float r, float turn) {
  static const Rgba colors[] = {Rgba::Hex(0xff6b6b), Rgba::Hex(0xffd23f), Rgba::Hex(0x5fb84a),
                                Rgba::Hex(0x3fa9f5), Rgba::Hex(0xb548e8), Rgba::Hex(0xff9f43),
                                Rgba::Hex(0x16a394), Rgba::Hex(0xff4fc3)};
  pen.Sticker(pen.Circle(x, y, r + 4), Gold, 2.2f);
  for (int i = 0; i < 8; ++i) {
    float a0 = turn + i * Pi / 4;
    float a1 = a0 + Pi / 4;
    std::vector<Point> slice{{x, y}};
    // The curved edge is made of six straight pieces between seven points, 7.5 degrees apart. At
    // radius 36 they stray less than a tenth of a unit from the true arc.
    for (int k = 0; k <= 6; ++k) {
      float a = a0 + (a1 - a0) * k / 6;
      slice.push_back({x + std::cos(a) * r, y + std::sin(a) * r});
    }
    pen.Fill(pen.Polygon(slice), colors[i]);
  }
  for (int i = 0; i < 8; ++i) {
    // The extra Pi / 8 puts each dot at the middle of its slice, and r + 2 is halfway across the
    // ring.
    float a = turn + i * Pi / 4 + Pi / 8;
    pen.Fill(pen.Circle(x + std::cos(a) * (r + 2), y + std::sin(a) * (r + 2), 1.6f), White);
  }
  pen.Sticker(pen.Circle(x, y, r * 0.22f), Gold.Shade(0.2f), 1.6f);
}

PixelCanvas SevenRoulette(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Wheel(pen, 50, 54, 36, 0.2f);
  // The pointer comes after the wheel because it overlaps it: the ring's top is at 54 - 40 = 14
  // and the slices begin at 18, while the tip reaches down to 24.
  pen.Sticker(pen.Polygon({{42, 6}, {58, 6}, {50, 24}}), Red, 2);
  return canvas;
}

PixelCanvas PhoneChip(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  // The piece comes back as one Shape with knobs and notch already joined, so this single call
  // outlines the whole contour.
  pen.Sticker(PuzzlePiece(pen), Rgba::Hex(0x3fa9f5), 3);
  pen.Sticker(pen.Box(36, 34, 60, 76, 5), Rgba::Hex(0x3b3f58), 1.6f);
  pen.Fill(pen.Box(39, 38, 57, 70, 2), Rgba::Hex(0x9ff0ff));
  return canvas;
}

PixelCanvas MoneyChip(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  pen.Sticker(PuzzlePiece(pen), Red, 3);
  Coin(pen, 48, 55, 18);
  return canvas;
}

PixelCanvas PhoneGift(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  // The pale burst goes behind the phone, and the ribbon, loops and knot over it in that order, so
  // that the knot hides where the loops meet.
  pen.Fill(pen.Star(50, 52, 48, 38, 12, 8), Gold.WithAlpha(0.55f));
  pen.Sticker(pen.Box(28, 10, 72, 92, 9), Rgba::Hex(0x3b3f58), 2.4f);
  pen.Fill(pen.Box(32, 17, 68, 82, 4),
           shaders::Linear(pen.P(32, 17), Rgba::Hex(0xffd6f5), pen.P(68, 82), Rgba::Hex(0xb548e8)));
  pen.Fill(pen.Box(46, 10, 54, 92, 0), Red.WithAlpha(0.95f));
  pen.Sticker(pen.Ellipse(40, 14, 10, 6), Red, 1.6f);
  pen.Sticker(pen.Ellipse(60, 14, 10, 6), Red, 1.6f);
  pen.Sticker(pen.Circle(50, 15, 4.5f), Red.Shade(0.15f), 1.4f);
  Sparkle(pen, 84, 26, 8);
  Sparkle(pen, 16, 70, 6);
  return canvas;
}

// Each level keeps what the lower ones added: a coin from 2, a bow tie from 3, a crown from 4, and
// at 5 a golden skin with sparkles. Units follow the width and the vertical positions hang on cy.
// The coin and the crown both reach 45 units above cy, so they fit only if the canvas is at least
// about 0.81 times as high as it is wide.
PixelCanvas Pig(int level, int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  bool golden = level >= 5;
  Rgba pink = golden ? Rgba::Hex(0xffcf40) : Rgba::Hex(0xff9fb8);
  float h = 100.0f * height / width;
  float cy = h * 0.56f;
  pen.Fill(pen.Ellipse(50, h - 5, 34, 4), Rgba{0, 0, 0, 0.2f}, pen.L(2));
  // Legs and ears precede the body so that it covers their inner ends. On a 200 by 160 canvas h is
  // 80 and cy 44.8, so the legs run from 62.8 to 74.
  for (float x : {30.0f, 46.0f, 58.0f, 72.0f})
    pen.Sticker(pen.Box(x - 5, cy + 18, x + 5, h - 6, 3), pink.Shade(-0.15f), 1.6f);
  pen.Sticker(pen.Polygon({{26, cy - 20}, {30, cy - 40}, {42, cy - 26}}), pink.Shade(-0.1f), 1.8f);
  pen.Sticker(pen.Polygon({{60, cy - 26}, {70, cy - 40}, {74, cy - 20}}), pink.Shade(-0.1f), 1.8f);
  pen.Sticker(pen.Ellipse(50, cy, 40, 30), pink);
  pen.Fill(pen.Capsule(34, cy - 26, 46, cy - 27.5f, 2.2f), pink.Shade(-0.55f));
  pen.Sticker(pen.Ellipse(84, cy + 4, 9, 8), pink.Shade(-0.05f), 1.8f);
  pen.Fill(pen.Ellipse(82, cy + 4, 1.8f, 2.6f), pink.Shade(-0.55f));
  pen.Fill(pen.Ellipse(87, cy + 4, 1.8f, 2.6f), pink.Shade(-0.55f));
  pen.Fill(pen.Circle(68, cy - 6, 3.4f), Ink);
  pen.Fill(pen.Circle(69, cy - 7.2f, 1.2f), White);
  pen.Fill(pen.Ellipse(70, cy + 6, 5, 3), Rgba::Hex(0xff5c7a, 0.45f), pen.L(1.5f));
  pen.Outline(pen.Circle(10, cy - 2, 5), pink.Shade(-0.3f), 2);
  // The coin's lower edge, at cy - 27, meets the slot drawn on the back, so it seems to be
  // dropping in.
  if (level >= 2) Coin(pen, 40, cy - 36, 9);
  if (level >= 3) {
    Rgba bow = Rgba::Hex(0x3fa9f5);
    pen.Sticker(pen.Polygon({{60, cy + 14}, {52, cy + 8}, {52, cy + 22}}), bow, 1.6f);
    pen.Sticker(pen.Polygon({{60, cy + 14}, {68, cy + 8}, {68, cy + 22}}), bow, 1.6f);
    pen.Sticker(pen.Circle(60, cy + 14, 3), bow.Shade(0.2f), 1.2f);
  }
  // At level 5 the crown turns red, as gold would be lost against the golden skin.
  if (level >= 4)
    pen.Sticker(pen.Polygon({{56, cy - 25},
                             {56, cy - 41},
                             {63, cy - 33},
                             {70, cy - 45},
                             {76, cy - 33},
                             {83, cy - 41},
                             {83, cy - 25}}),
                golden ? Rgba::Hex(0xff6b6b) : Gold, 1.8f);
  if (golden) {
    Sparkle(pen, 16, cy - 30, 7);
    Sparkle(pen, 90, cy - 24, 6);
    Sparkle(pen, 30, cy + 8, 4);
  }
  return canvas;
}

// Fifteen faces: five hair styles, each in three looks.
PixelCanvas Head(int index, int width, int height) {
  static const Rgba backgrounds[] = {Rgba::Hex(0xffd27a), Rgba::Hex(0x9fdcb4), Rgba::Hex(0xaab8ff),
                                     Rgba::Hex(0xffb3a8), Rgba::Hex(0xb4f5e9), Rgba::Hex(0xd7ccff),
                                     Rgba::Hex(0xffd6f5), Rgba::Hex(0xc9f0a0), Rgba::Hex(0xd4f3ff),
                                     Rgba::Hex(0xffe0c0), Rgba::Hex(0xe3cfb4), Rgba::Hex(0xfff4c2),
                                     Rgba::Hex(0xb9a3de), Rgba::Hex(0xffcfd8), Rgba::Hex(0xc4e8ff)};
  static const Rgba hairs[] = {Rgba::Hex(0x3b2a20), Rgba::Hex(0x7a4a2a), Rgba::Hex(0xd9a441),
                               Rgba::Hex(0x2a1d35), Rgba::Hex(0xc0562f), Rgba::Hex(0x5a5a6a)};
  static const Rgba skins[] = {Rgba::Hex(0xffd9b8), Rgba::Hex(0xf2c29b), Rgba::Hex(0xe0a878)};
  // Heads are numbered from 1 and the tables from 0. Adding 15 before the remainder makes index 0
  // wrap to the last face instead of going negative.
  int i = (index - 1 + 15) % 15;
  // Style runs fastest and look changes every five faces. Head 8 gives i = 7, hence style 2 with
  // look 1: spiky hair and glasses.
  int style = i % 5;
  int look = i / 5;
  // Faces of one style are 5 apart, which shifts this index by 25, or 1 modulo 6, and the skin
  // index by 10, or 1 modulo 3. The three looks of a style thus differ in hair and in skin colour.
  // The divisors must match the table sizes.
  Rgba hair = hairs[(i * 5 + 1) % 6];
  Rgba skin = skins[(i * 2) % 3];
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Shape disc = pen.Circle(50, 50, 47);
  pen.Fill(disc, White);
  pen.Fill(pen.Circle(50, 50, 44), backgrounds[i]);
  // The shoulders and the hair behind the head are cut to this inner circle, or they would spill
  // over the white ring into the corners.
  Shape inside = pen.Circle(50, 50, 44);
  // Shoulders, then hair behind the head, the face and the hair in front.
  pen.Fill(shapes::Intersect(inside, pen.Ellipse(50, 98, 36, 22)),
           backgrounds[(i + 7) % 15].Shade(-0.3f));
  // Styles 1 and 3 have hair falling behind the head, to 84 and 70. It must precede the face,
  // which would otherwise be covered.
  if (style == 1 || style == 3)
    pen.Fill(shapes::Intersect(inside, pen.Box(22, 36, 78, style == 1 ? 84 : 70, 14)), hair);
  pen.Sticker(pen.Ellipse(50, 52, 22, 24), skin, 1.6f);
  Shape top = shapes::Intersect(pen.Ellipse(50, 44, 25, 24), pen.Box(20, 16, 80, 42));
  switch (style) {
    case 0:
      pen.Sticker(top, hair, 1.4f);
      break;
    case 1:
      pen.Sticker(shapes::Union(top, pen.Ellipse(38, 38, 12, 7)), hair, 1.4f);
      break;
    case 2:
      pen.Sticker(shapes::Union(top, pen.Star(50, 24, 14, 8, 7)), hair, 1.4f);
      break;
    case 3:
      pen.Sticker(top, hair, 1.4f);
      pen.Sticker(pen.Circle(50, 18, 9), hair, 1.4f);
      break;
    // Style 4 ends here: the same cap of hair, cut at 34 instead of 42, leaves a higher forehead.
    default:
      pen.Sticker(shapes::Intersect(pen.Ellipse(50, 44, 25, 24), pen.Box(20, 16, 80, 34)), hair,
                  1.4f);
      break;
  }
  for (float x : {41.0f, 59.0f}) {
    pen.Fill(pen.Ellipse(x, 54, 2.6f, 3.4f), Ink);
    pen.Fill(pen.Circle(x + 0.8f, 52.8f, 0.9f), White);
  }
  pen.Fill(pen.Ellipse(35, 61, 3.5f, 2), Rgba::Hex(0xff7a8a, 0.45f), pen.L(1.5f));
  pen.Fill(pen.Ellipse(65, 61, 3.5f, 2), Rgba::Hex(0xff7a8a, 0.45f), pen.L(1.5f));
  // Taking a higher ellipse out of a lower one leaves a smile: at the middle only the strip from
  // 64 to 66.5 remains.
  pen.Fill(shapes::Subtract(pen.Ellipse(50, 63, 5, 3.5f), pen.Ellipse(50, 61, 5.5f, 3)),
           Rgba::Hex(0x8c2f39));
  if (look == 1) {
    for (float x : {41.0f, 59.0f}) pen.Outline(pen.Circle(x, 54, 6.5f), Ink, 1.6f);
    // The bridge spans exactly the gap between the lenses: 41 + 6.5 = 47.5 and 59 - 6.5 = 52.5.
    pen.Fill(pen.Capsule(47.5f, 54, 52.5f, 54, 0.8f), Ink);
  } else if (look == 2) {
    Rgba bow = backgrounds[(i + 3) % 15].Shade(-0.35f);
    pen.Sticker(pen.Polygon({{68, 30}, {60, 24}, {60, 36}}), bow, 1.2f);
    pen.Sticker(pen.Polygon({{68, 30}, {76, 24}, {76, 36}}), bow, 1.2f);
  }
  pen.Outline(disc, Rgba::Hex(0xffffff), 2);
  return canvas;
}

// The pictures point upwards, with tips near y = 4 and trails running down to h. Heights scale
// with h and widths with the canvas width, so a 60 by 120 canvas has h = 200 and cy = 80. Trails
// and glows are painted before the solid body, which would otherwise be dimmed by them. Types
// outside 1 to 5 get the star.
PixelCanvas Bullet(int type, int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  float h = 100.0f * height / width;
  float cy = h * 0.4f;
  switch (type) {
    case 1: {  // a golden arrow: bright enough to see against the meadow
      Rgba gold = Rgba::Hex(0xffd84a);
      pen.Glow(pen.Capsule(50, cy - 10, 50, h - 10, 14), Rgba::Hex(0xfff3a0, 0.7f), 22);
      pen.Fill(pen.Capsule(50, cy, 50, h - 10, 6), White);
      pen.Sticker(pen.Polygon({{50, 4}, {78, cy + 6}, {22, cy + 6}}), gold, 4);
      pen.Fill(pen.Polygon({{50, h - 24}, {70, h - 4}, {30, h - 4}}), Rgba::Hex(0xff8a3a));
      break;
    }
    case 2: {  // a water orb
      Rgba blue = Rgba::Hex(0x46c7f0);
      pen.Fill(pen.Tapered(50, cy, 50, h - 4, 26, 4), blue.WithAlpha(0.45f), pen.L(6));
      pen.Glow(pen.Circle(50, cy, 30), blue.WithAlpha(0.5f), 20);
      pen.Sticker(pen.Circle(50, cy, 30), blue, 4);
      pen.Fill(pen.Circle(40, cy - 10, 9), Rgba{1, 1, 1, 0.8f});
      break;
    }
    case 3: {  // a bolt
      pen.Glow(pen.Circle(50, h / 2, 30), Gold.WithAlpha(0.55f), 30);
      pen.Sticker(pen.Polygon({{62, 6},
                               {22, h * 0.55f},
                               {48, h * 0.55f},
                               {36, h - 6},
                               {80, h * 0.42f},
                               {54, h * 0.42f}}),
                  Gold.Shade(0.2f), 4);
      break;
    }
    case 4: {  // an ice shard
      Rgba ice = Rgba::Hex(0xbfe6f7);
      pen.Glow(pen.Circle(50, h / 2, 26), Rgba::Hex(0x7ff3ff, 0.5f), 26);
      pen.Sticker(pen.Polygon({{50, 4}, {78, h * 0.45f}, {50, h - 4}, {22, h * 0.45f}}), ice, 4);
      // The white wash covers just the left half, split along the line from tip to tip, which
      // makes the shard look like two faces.
      pen.Fill(pen.Polygon({{50, 4}, {50, h - 4}, {22, h * 0.45f}}), Rgba{1, 1, 1, 0.45f});
      break;
    }
    case 5: {  // a fireball
      Rgba fire = Rgba::Hex(0xff6b2c);
      pen.Fill(pen.Tapered(50, cy, 50, h - 2, 30, 3), Rgba::Hex(0xffb03b, 0.7f), pen.L(8));
      pen.Glow(pen.Circle(50, cy, 30), fire.WithAlpha(0.6f), 24);
      pen.Fill(pen.Circle(50, cy, 30),
               shaders::Radial(pen.P(50, cy + 6), pen.L(32), Rgba::Hex(0xfff3b0), fire));
      break;
    }
    default: {  // a star
      Rgba violet = Rgba::Hex(0xc77dff);
      pen.Fill(pen.Tapered(50, cy, 50, h - 2, 20, 2), violet.WithAlpha(0.5f), pen.L(6));
      pen.Glow(pen.Circle(50, cy, 30), violet.WithAlpha(0.6f), 26);
      pen.Sticker(pen.Star(50, cy, 40, 17, 5), Gold.Shade(0.25f), 4);
      break;
    }
  }
  return canvas;
}

PixelCanvas Hand(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Rgba skin = Rgba::Hex(0xffe0c8);
  Shape hand = shapes::Union(pen.Capsule(40, 10, 40, 54, 9), pen.Box(30, 44, 80, 90, 16));
  // The folded fingers are joined to the palm before anything is painted; separate stickers would
  // show an outline where each one crosses the palm.
  for (float x : {52.0f, 63.0f, 74.0f}) hand = shapes::Union(hand, pen.Capsule(x, 50, x, 62, 6.5f));
  pen.Sticker(hand, skin, 3.5f);
  pen.Fill(pen.Box(32, 84, 80, 96, 5), Rgba::Hex(0x3fa9f5));
  return canvas;
}

// The puffs' radii come from the height and their centres from the width, so they stay round on a
// wide canvas while the flat box along the bottom ties them together. At 200 by 100, h is 50 and
// the radii are 17, 12 and 14.
PixelCanvas Cloud(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  float h = 100.0f * height / width;
  Shape cloud =
      shapes::Union(pen.Circle(46, h * 0.45f, h * 0.34f), pen.Circle(24, h * 0.62f, h * 0.24f));
  cloud = shapes::Union(cloud, pen.Circle(70, h * 0.55f, h * 0.28f));
  cloud = shapes::Union(cloud, pen.Box(10, h * 0.55f, 90, h * 0.86f, h * 0.15f));
  pen.Fill(shapes::Move(cloud, 0, pen.L(h * 0.06f)), Rgba{0.6f, 0.75f, 0.9f, 0.5f}, pen.L(2));
  pen.Fill(cloud, shaders::Linear(pen.P(0, 0), White, pen.P(0, h), Rgba::Hex(0xe4f1ff)));
  return canvas;
}

PixelCanvas StageButton(int width, int height) {
  return Pill(width, height, Rgba::Hex(0x3fa9f5), Rgba::Hex(0x1f5f99));
}

using Painter = std::function<PixelCanvas(int, int)>;

// The table is built on the first call and shared afterwards, by Knows as well as Paint, so a new
// fixed name needs only an entry here. The comparator std::less<> allows lookups by string_view
// without making a std::string.
const std::map<std::string, Painter, std::less<>>& Painters() {
  static const std::map<std::string, Painter, std::less<>> painters = {
      {"ui_icon_hb_1", RedPocket},
      {"ui_icon1_zuanshi", Diamond},
      {"ui_icon_tlz", Energy},
      {"ui_icon_s", Phone},
      {"ui_icon_seven_video", SevenVideo},
      {"ui_icon_seven_hero", SevenHero},
      {"ui_icon_seven_roulette", SevenRoulette},
      {"ui_icon_ysj_3", PhoneChip},
      {"ui_icon_ysj_4", MoneyChip},
      {"ui_icon_ysj_5", PhoneGift},
      {"ui_btn_gk", StageButton},
      {"ui_btn_slhb_hb", [](int w, int h) { return Pill(w, h, Rgba::Hex(0xf04a3a), Gold); }},
      {"ui_btn_slhb_tx",
       [](int w, int h) { return Pill(w, h, Rgba::Hex(0x4cc35a), Rgba::Hex(0x2a7a35)); }},
      {"ui_guide_hand", Hand},
      {"ui_fx_cloud", Cloud},
  };
  return painters;
}

// Picks one of six colours by an FNV-1a hash, so a name keeps its colour from run to run, which
// std::hash would not promise. Different names may share one.
Rgba NameColor(std::string_view name) {
  static const Rgba colors[] = {Rgba::Hex(0xff8c42), Rgba::Hex(0x3fa9f5), Rgba::Hex(0x5fb84a),
                                Rgba::Hex(0xb548e8), Rgba::Hex(0xf04a3a), Rgba::Hex(0x16a394)};
  uint32_t hash = 2166136261u;
  // The cast stops a negative char from spreading its sign bits over the hash; the unsigned
  // product wraps by definition.
  for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return colors[hash % 6];
}

}  // namespace

// Answers without painting anything. Its ranges repeat those in Paint, so a family that grows has
// to be changed in both, or the two disagree about a name.
bool IconArt::Knows(std::string_view name) {
  int head = NumberAfter(name, "icon_head_");
  int pig = NumberAfter(name, "ui_icon_pig_");
  int bullet = NumberAfter(name, "zd_dan_");
  return Painters().contains(name) || (head >= 1 && head <= 15) || (pig >= 1 && pig <= 5) ||
         (bullet >= 1 && bullet <= 6);
}

// A number outside its family's range falls through to the empty result: "ui_icon_pig_6" yields
// none, although its prefix fits.
std::optional<PixelCanvas> IconArt::Paint(std::string_view name, int width, int height) {
  if (auto it = Painters().find(name); it != Painters().end()) return it->second(width, height);
  if (int head = NumberAfter(name, "icon_head_"); head >= 1 && head <= 15)
    return Head(head, width, height);
  if (int pig = NumberAfter(name, "ui_icon_pig_"); pig >= 1 && pig <= 5)
    return Pig(pig, width, height);
  if (int bullet = NumberAfter(name, "zd_dan_"); bullet >= 1 && bullet <= 6)
    return Bullet(bullet, width, height);
  return std::nullopt;
}

// Does not ask whether the name has a painter, so a caller that prefers real art tries Paint
// first. Names shorter than seven characters simply fail the prefix test, because substr stops at
// the end.
PixelCanvas IconArt::Generic(std::string_view name, int width, int height) {
  Rgba color = NameColor(name);
  if (name.substr(0, 7) == "ui_btn_") return Pill(width, height, color, color.Shade(-0.45f));
  PixelCanvas canvas(width, height);
  Pen pen = SquarePen(canvas);
  Badge(pen, color);
  pen.Sticker(pen.Star(50, 50, 22, 10, 5), Gold.Shade(0.2f), 2);
  return canvas;
}

}  // namespace zorvik::app
