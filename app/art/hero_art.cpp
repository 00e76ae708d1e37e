/*
 * Draws the heroes by level, as a medallion portrait with a number badge or as one step of an
 * animation. The level is split into a series, which picks colours and emblem, and a role, which
 * picks headgear and weapon; the two combine freely because each drawing helper takes the colours
 * as an argument. Both public paths end in PaintFigure, which works in a box of about 100 units
 * with y growing downwards. Shapes are stacked from back to front, so the order of calls matters
 * throughout, and motion reaches the helpers only as a bob, a weapon angle and a flash.
 */
#include "app/art/hero_art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/art/stroke_digits.h"

namespace zorvik::app {

namespace {

struct Series {
  Rgba Main;    // clothes
  Rgba Light;   // medallion
  Rgba Accent;  // plumes, gems, emblem
  Rgba Metal;   // helmets, rims, blades
};

const Series& SeriesColors(int series) {
  // The table is built on the first call and lives until the program ends, so the returned
  // reference stays valid. Its rows are in the same order as the cases of Emblem. A series past
  // the last row wraps round: 12 takes row 0 again.
  static const std::array<Series, 12> all = {{
      {Rgba::Hex(0x5fb84a), Rgba::Hex(0xc9f0a0), Rgba::Hex(0xffd23f), Rgba::Hex(0xc08a4a)},
      {Rgba::Hex(0x2f8f5b), Rgba::Hex(0x9fdcb4), Rgba::Hex(0xa8552f), Rgba::Hex(0xb07a48)},
      {Rgba::Hex(0x9a7b5c), Rgba::Hex(0xe3cfb4), Rgba::Hex(0xff8c42), Rgba::Hex(0xb8bcc4)},
      {Rgba::Hex(0x6a4cc4), Rgba::Hex(0xd7ccff), Rgba::Hex(0xffe14a), Rgba::Hex(0xc4c8d8)},
      {Rgba::Hex(0x3fa9e0), Rgba::Hex(0xd4f3ff), Rgba::Hex(0xffffff), Rgba::Hex(0xbfe6f7)},
      {Rgba::Hex(0xe4512c), Rgba::Hex(0xffd2a6), Rgba::Hex(0xffd23f), Rgba::Hex(0xe8b04a)},
      {Rgba::Hex(0x4b2f7a), Rgba::Hex(0xb9a3de), Rgba::Hex(0xff4fc3), Rgba::Hex(0x8e86a8)},
      {Rgba::Hex(0xf1f1f6), Rgba::Hex(0xfff4c2), Rgba::Hex(0xffc93c), Rgba::Hex(0xf2c94c)},
      {Rgba::Hex(0x2a3f99), Rgba::Hex(0xaab8ff), Rgba::Hex(0x7ff3ff), Rgba::Hex(0xd6dcff)},
      {Rgba::Hex(0xb3202a), Rgba::Hex(0xffb3a8), Rgba::Hex(0xffcf40), Rgba::Hex(0xe0a83a)},
      {Rgba::Hex(0x16a394), Rgba::Hex(0xb4f5e9), Rgba::Hex(0xffe27a), Rgba::Hex(0xf4d27a)},
      {Rgba::Hex(0xb548e8), Rgba::Hex(0xffd6f5), Rgba::Hex(0x6ff0ff), Rgba::Hex(0xffd166)},
  }};
  return all[static_cast<size_t>(series) % all.size()];
}

const Rgba Skin = Rgba::Hex(0xffd9b8);
const Rgba Boot = Rgba::Hex(0x5a3b2a);
const Rgba Wood = Rgba::Hex(0x9a6334);
const Rgba Ink = Rgba::Hex(0x2a1d35);

// The series' sign, on chests, shields and banners; (x, y) its centre, s its half size.
void Emblem(Pen& pen, int series, float x, float y, float s, Rgba color) {
  // The dark tone is derived from the emblem's own colour, so veins and rims match it in each
  // series.
  Rgba ink = Pen::InkOf(color);
  switch (series) {
    case 0: {  // a leaf
      // The overlap of two circles of radius s, set 0.45 s to each side, is a pointed leaf 1.1 s
      // wide: 6.05 units for the chest emblem, where s is 5.5.
      Shape leaf =
          shapes::Intersect(pen.Circle(x - s * 0.45f, y, s), pen.Circle(x + s * 0.45f, y, s));
      pen.Sticker(leaf, color, 1);
      pen.Fill(pen.Capsule(x, y - s * 0.7f, x, y + s * 0.8f, s * 0.09f), ink);
      break;
    }
    case 1:  // a fir
      pen.Sticker(
          pen.Polygon({{x, y - s}, {x + s * 0.8f, y + s * 0.55f}, {x - s * 0.8f, y + s * 0.55f}}),
          color, 1);
      pen.Fill(pen.Box(x - s * 0.15f, y + s * 0.5f, x + s * 0.15f, y + s, 0), Wood);
      break;
    case 2:  // a peak with snow
      pen.Sticker(
          pen.Polygon({{x - s, y + s * 0.7f}, {x - s * 0.1f, y - s * 0.8f}, {x + s, y + s * 0.7f}}),
          color, 1);
      // The snow shares the mountain's top point, so both must change together.
      pen.Fill(pen.Polygon({{x - s * 0.35f, y - s * 0.2f},
                            {x - s * 0.1f, y - s * 0.8f},
                            {x + s * 0.22f, y - s * 0.25f}}),
               Rgba::Hex(0xffffff));
      break;
    case 3:  // a lightning bolt
      pen.Sticker(pen.Polygon({{x + s * 0.2f, y - s},
                               {x - s * 0.6f, y + s * 0.15f},
                               {x - s * 0.05f, y + s * 0.15f},
                               {x - s * 0.3f, y + s},
                               {x + s * 0.6f, y - s * 0.2f},
                               {x + s * 0.05f, y - s * 0.2f}}),
                  color, 1);
      break;
    case 4:  // a snowflake
      for (int i = 0; i < 3; ++i) {
        // Three bars through the centre at 0, 60 and 120 degrees make six arms. Each is laid in
        // ink first and then thinner in colour, which leaves a dark edge.
        float a = i * std::numbers::pi_v<float> / 3;
        float dx = std::cos(a) * s;
        float dy = std::sin(a) * s;
        pen.Fill(pen.Capsule(x - dx, y - dy, x + dx, y + dy, s * 0.16f), ink);
        pen.Fill(pen.Capsule(x - dx, y - dy, x + dx, y + dy, s * 0.09f), color);
      }
      break;
    case 5: {  // a flame
      // Circle and tip are joined before painting, so a single outline runs around the flame and
      // none crosses its middle.
      Shape flame = shapes::Union(
          pen.Circle(x, y + s * 0.35f, s * 0.6f),
          pen.Polygon({{x - s * 0.58f, y + s * 0.2f}, {x, y - s}, {x + s * 0.58f, y + s * 0.2f}}));
      pen.Sticker(flame, color, 1);
      pen.Fill(pen.Circle(x, y + s * 0.45f, s * 0.3f), Rgba::Hex(0xfff3b0));
      break;
    }
    case 6:  // a crescent moon
      // The second circle, shifted up and to the right, bites out of the first and leaves a
      // crescent open to that side.
      pen.Sticker(shapes::Subtract(pen.Circle(x, y, s * 0.85f),
                                   pen.Circle(x + s * 0.4f, y - s * 0.25f, s * 0.7f)),
                  color, 1);
      break;
    case 7:  // a sun
      // The star of rays goes down first, and the disc covers its middle.
      pen.Fill(pen.Star(x, y, s, s * 0.6f, 8), color.Shade(-0.1f));
      pen.Sticker(pen.Circle(x, y, s * 0.5f), color, 1);
      break;
    case 8:  // a star
      pen.Sticker(pen.Star(x, y, s, s * 0.45f, 5), color, 1);
      break;
    case 9:  // a dragon's fang pair
      pen.Sticker(
          pen.Polygon(
              {{x - s * 0.9f, y - s * 0.6f}, {x - s * 0.1f, y - s * 0.6f}, {x - s * 0.45f, y + s}}),
          color, 1);
      pen.Sticker(
          pen.Polygon(
              {{x + s * 0.1f, y - s * 0.6f}, {x + s * 0.9f, y - s * 0.6f}, {x + s * 0.45f, y + s}}),
          color, 1);
      break;
    case 10:  // an eye with a halo
      pen.Outline(pen.Circle(x, y - s * 0.1f, s * 0.9f), color, s * 0.18f);
      pen.Sticker(pen.Ellipse(x, y, s * 0.6f, s * 0.35f), Rgba::Hex(0xffffff), 1);
      pen.Fill(pen.Circle(x, y, s * 0.22f), Ink);
      break;
    default:  // eternity
      pen.Outline(pen.Circle(x - s * 0.45f, y, s * 0.42f), color, s * 0.24f);
      pen.Outline(pen.Circle(x + s * 0.45f, y, s * 0.42f), color, s * 0.24f);
      break;
  }
}

void Eyes(Pen& pen, float y, float flash) {
  for (float x : {42.0f, 58.0f}) {
    pen.Fill(pen.Ellipse(x, y, 3.4f, 4.4f), Ink);
    pen.Fill(pen.Circle(x + 1.1f, y - 1.5f, 1.4f), Rgba::Hex(0xffffff));
  }
  pen.Fill(pen.Ellipse(35.5f, y + 7, 4, 2.4f), Rgba::Hex(0xff7a8a, 0.45f), 2);
  pen.Fill(pen.Ellipse(64.5f, y + 7, 4, 2.4f), Rgba::Hex(0xff7a8a, 0.45f), 2);
  // A determined open mouth while shooting, a smile otherwise.
  if (flash > 0.3f) {
    // In an attack of 8 frames the flash is about 0.38 in frames 1 and 7 and higher between them,
    // so just frame 0 keeps the smile.
    pen.Fill(pen.Ellipse(50, y + 9, 3.2f, 2.8f), Rgba::Hex(0x8c2f39));
  } else {
    // An ellipse is cut by a wider one placed higher, which leaves a crescent: its lower edge is
    // at y + 11.2, the cut at y + 9, so the smile is 2.2 units thick in the middle.
    pen.Fill(
        shapes::Subtract(pen.Ellipse(50, y + 8, 4.2f, 3.2f), pen.Ellipse(50, y + 6.2f, 4.6f, 2.8f)),
        Rgba::Hex(0x8c2f39));
  }
}

// Body, arms and feet; `bob` lifts everything above the feet.
void Body(Pen& pen, const Series& colors, int series, float bob, bool robe) {
  pen.Sticker(pen.Ellipse(40, 92, 8, 5), Boot, 1.6f);
  pen.Sticker(pen.Ellipse(60, 92, 8, 5), Boot, 1.6f);
  // Only the upper edge follows the bob; hem and lower edge stay at 92 and 90, so the body
  // stretches and does not leave the boots.
  float top = 58 - bob;
  Shape body =
      robe ? pen.Polygon({{36, top}, {64, top}, {71, 92}, {29, 92}}) : pen.Box(31, top, 69, 90, 11);
  pen.Sticker(body, colors.Main);
  // The belt moves by half the bob, as it sits between the fixed lower edge and the moving
  // shoulders. The buckle must use the same half or it would slip off the belt.
  pen.Fill(pen.Box(31, 76 - bob * 0.5f, 69, 81 - bob * 0.5f, 1.5f), colors.Metal.Shade(-0.15f));
  pen.Fill(pen.Box(46, 75.5f - bob * 0.5f, 54, 81.5f - bob * 0.5f, 1.5f), colors.Accent);
  Emblem(pen, series, 50, 67 - bob, 5.5f, colors.Accent);
}

void Hand(Pen& pen, float x, float y) {
  pen.Sticker(pen.Circle(x, y, 5), Skin, 1.6f);
}

void Head(Pen& pen, float bob, float flash) {
  pen.Sticker(pen.Circle(50, 40 - bob, 21), Skin);
  Eyes(pen, 42 - bob, flash);
}

// The weapon turns around the hand it is held in.
struct Grip {
  Point hand;
  float angle;
  // Weapons are laid out upright around the hand, and each point is then turned through here. The
  // hand itself is the pivot, so it stays put at each angle. A point that skips this call does not
  // turn with the weapon.
  Point At(float x, float y) const { return Rotate({x, y}, hand, angle); }
};

void Bow(Pen& pen, const Series& colors, const Grip& grip) {
  // The limb is an arc whose middle is held in the hand; the string closes it behind.
  Point center{grip.hand.x - 20, grip.hand.y};
  constexpr float Radius = 24;
  constexpr int Segments = 10;
  Point previous{};
  // The limb is made of 10 straight pieces over 124 degrees, 12.4 each; the first pass of the loop
  // only sets the starting point. The whole curve is laid in ink before the second loop puts the
  // thinner metal on it, because doing both per piece would let the ink of one piece run over the
  // metal of the last.
  for (int i = 0; i <= Segments; ++i) {
    float angle = (-62 + 124.0f * i / Segments) * std::numbers::pi_v<float> / 180;
    Point at = grip.At(center.x + Radius * std::cos(angle), center.y + Radius * std::sin(angle));
    if (i > 0) pen.Fill(pen.Capsule(previous.x, previous.y, at.x, at.y, 3.4f), Pen::InkOf(Wood));
    previous = at;
  }
  for (int i = 0; i <= Segments; ++i) {
    float angle = (-62 + 124.0f * i / Segments) * std::numbers::pi_v<float> / 180;
    Point at = grip.At(center.x + Radius * std::cos(angle), center.y + Radius * std::sin(angle));
    if (i > 0) pen.Fill(pen.Capsule(previous.x, previous.y, at.x, at.y, 2.1f), colors.Metal);
    previous = at;
  }
  // 0.47 and 0.88 are the cosine and sine of 62 degrees, where the limb ends, so the string meets
  // both tips. With the hand at x 75 the centre is at 55 and the string at about 66.3. Changing
  // the 62 means changing these too.
  float stringX = center.x + Radius * 0.47f;
  Point top = grip.At(stringX, center.y - Radius * 0.88f);
  Point bottom = grip.At(stringX, center.y + Radius * 0.88f);
  pen.Fill(pen.Capsule(top.x, top.y, bottom.x, bottom.y, 0.7f), Rgba::Hex(0xf4f1e8));
  // The arrow runs from just behind the string past the hand. Its head starts at 11 units, before
  // the shaft ends at 12, so no gap shows between them.
  Point tail = grip.At(stringX - 2, grip.hand.y);
  Point tip = grip.At(grip.hand.x + 12, grip.hand.y);
  pen.Fill(pen.Capsule(tail.x, tail.y, tip.x, tip.y, 1.1f), Wood.Shade(-0.2f));
  Point t1 = grip.At(grip.hand.x + 17, grip.hand.y);
  Point t2 = grip.At(grip.hand.x + 11, grip.hand.y - 3.5f);
  Point t3 = grip.At(grip.hand.x + 11, grip.hand.y + 3.5f);
  pen.Sticker(pen.Polygon({t1, t2, t3}), colors.Metal.Shade(0.3f), 1);
  Point f1 = grip.At(stringX - 4, grip.hand.y - 3);
  Point f2 = grip.At(stringX + 2, grip.hand.y);
  Point f3 = grip.At(stringX - 4, grip.hand.y + 3);
  pen.Fill(pen.Polygon({f1, f2, f3}), colors.Accent);
}

void Sword(Pen& pen, const Series& colors, const Grip& grip, float length) {
  Point pommel = grip.At(grip.hand.x, grip.hand.y + 7);
  Point guard = grip.At(grip.hand.x, grip.hand.y - 5);
  // The length counts from the guard, not from the hand: a length of 30 puts the tip 35 units from
  // the hand. The blade is painted first so that guard and handle lie over its lower end.
  Point tip = grip.At(grip.hand.x, grip.hand.y - 5 - length);
  Point side1 = grip.At(grip.hand.x - 4, grip.hand.y - 8);
  Point side2 = grip.At(grip.hand.x + 4, grip.hand.y - 8);
  pen.Sticker(pen.Polygon({side1, tip, side2}), colors.Metal.Shade(0.35f), 1.4f);
  Point g1 = grip.At(grip.hand.x - 8, grip.hand.y - 5);
  Point g2 = grip.At(grip.hand.x + 8, grip.hand.y - 5);
  pen.Sticker(pen.Capsule(g1.x, g1.y, g2.x, g2.y, 2), colors.Accent, 1.2f);
  pen.Fill(pen.Capsule(guard.x, guard.y, pommel.x, pommel.y, 2), Wood);
}

void Staff(Pen& pen, const Series& colors, const Grip& grip, float flash) {
  Point top = grip.At(grip.hand.x, grip.hand.y - 30);
  Point bottom = grip.At(grip.hand.x, grip.hand.y + 20);
  pen.Sticker(pen.Capsule(top.x, top.y, bottom.x, bottom.y, 2.2f), Wood, 1.4f);
  // The orb is placed straight above the turned top of the shaft, not passed through the grip.
  // That is close enough at small angles and keeps its highlight at the upper left.
  Shape orb = pen.Circle(top.x, top.y - 5, 7);
  // The flash raises the glow's opacity from 0.35 to 0.85 and its reach from 9 to 17, so the orb
  // flares up in the middle of an attack.
  pen.Glow(orb, colors.Accent.WithAlpha(0.35f + flash * 0.5f), 9 + flash * 8);
  pen.Sticker(orb, colors.Accent.Shade(0.2f), 1.4f);
  pen.Fill(pen.Circle(top.x - 2.5f, top.y - 7.5f, 2), Rgba::Hex(0xffffff, 0.9f));
}

void Spear(Pen& pen, const Series& colors, const Grip& grip) {
  Point top = grip.At(grip.hand.x, grip.hand.y - 34);
  Point bottom = grip.At(grip.hand.x, grip.hand.y + 22);
  pen.Sticker(pen.Capsule(top.x, top.y, bottom.x, bottom.y, 1.8f), Wood, 1.3f);
  Point tip = grip.At(grip.hand.x, grip.hand.y - 48);
  // The blade's base is 33 units above the hand and the shaft ends at 34, so the two overlap and
  // the accent dot covers the joint.
  Point l = grip.At(grip.hand.x - 5, grip.hand.y - 33);
  Point r = grip.At(grip.hand.x + 5, grip.hand.y - 33);
  pen.Sticker(pen.Polygon({tip, r, l}), colors.Metal.Shade(0.3f), 1.3f);
  pen.Fill(pen.Circle(top.x, top.y, 2.5f), colors.Accent);
}

void Banner(Pen& pen, const Series& colors, int series, const Grip& grip) {
  Point top = grip.At(grip.hand.x, grip.hand.y - 44);
  Point bottom = grip.At(grip.hand.x, grip.hand.y + 18);
  pen.Sticker(pen.Capsule(top.x, top.y, bottom.x, bottom.y, 1.8f), colors.Metal, 1.3f);
  Point a = grip.At(grip.hand.x + 1, grip.hand.y - 42);
  Point b = grip.At(grip.hand.x + 22, grip.hand.y - 38);
  // This point lies 5 units further in than its neighbours, which cuts the notch into the free end
  // of the cloth.
  Point c = grip.At(grip.hand.x + 17, grip.hand.y - 30);
  Point d = grip.At(grip.hand.x + 22, grip.hand.y - 22);
  Point e = grip.At(grip.hand.x + 1, grip.hand.y - 24);
  pen.Sticker(pen.Polygon({a, b, c, d, e}), colors.Main.Shade(0.1f), 1.4f);
  // Only the emblem's centre turns with the pole; the sign itself is drawn upright.
  Point center = grip.At(grip.hand.x + 10, grip.hand.y - 32);
  Emblem(pen, series, center.x, center.y, 4.5f, colors.Accent);
  pen.Sticker(pen.Circle(top.x, top.y - 2, 2.8f), colors.Accent, 1);
}

void Shield(Pen& pen, const Series& colors, int series, float x, float y) {
  Shape shield = pen.Polygon(
      {{x - 13, y - 14}, {x + 13, y - 14}, {x + 13, y + 2}, {x, y + 16}, {x - 13, y + 2}});
  pen.Sticker(shield, colors.Metal, 1.8f);
  // A negative growth shrinks the outline by 3.2 units, leaving a metal rim. Grow works in canvas
  // lengths, hence the conversion through pen.L.
  pen.Sticker(shapes::Grow(shield, -pen.L(3.2f)), colors.Main, 0);
  Emblem(pen, series, x, y - 1, 6.5f, colors.Accent);
}

void Hood(Pen& pen, const Series& colors, float bob) {
  Shape hood = shapes::Union(pen.Circle(50, 38 - bob, 25),
                             pen.Polygon({{34, 22 - bob}, {50, 4 - bob}, {66, 22 - bob}}));
  pen.Sticker(hood, colors.Main.Shade(-0.1f));
  // The hood brings its own face, so a hooded hero must not call Head, and needs a separate call
  // to Eyes afterwards.
  pen.Fill(pen.Ellipse(50, 44 - bob, 18.5f, 17), Skin);
}

void Helmet(Pen& pen, const Series& colors, float bob, bool visor) {
  pen.Sticker(pen.Capsule(50, 14 - bob, 50, 2 - bob, 3.5f), colors.Accent);
  // With a visor the dome reaches down to y 60 and hides the eyes and mouth already painted by
  // Head; without one it stops at 38, above most of the face. Two bright dots then stand in for
  // the hidden eyes at the same x.
  Shape dome = shapes::Intersect(pen.Circle(50, 40 - bob, 23.5f),
                                 pen.Box(20, 10 - bob, 80, visor ? 60 - bob : 38 - bob));
  pen.Sticker(dome, colors.Metal);
  if (visor) {
    pen.Fill(pen.Box(34, 38 - bob, 66, 47 - bob, 4), Ink.WithAlpha(0.9f));
    for (float x : {42.0f, 58.0f})
      pen.Fill(pen.Circle(x, 42.5f - bob, 2.2f), colors.Accent.Shade(0.4f));
    pen.Fill(pen.Capsule(50, 24 - bob, 50, 36 - bob, 1.4f), colors.Metal.Shade(-0.3f));
  } else {
    pen.Fill(pen.Box(27, 34 - bob, 73, 39 - bob, 2), colors.Metal.Shade(-0.25f));
  }
}

void WizardHat(Pen& pen, const Series& colors, float bob) {
  pen.Sticker(pen.Ellipse(50, 26 - bob, 27, 6), colors.Main.Shade(-0.15f));
  // The tip is at y -4, above the unit box, and the bob lifts it further. Pens for this figure
  // therefore need spare room at the top.
  pen.Sticker(pen.Polygon({{32, 26 - bob}, {56, -4 - bob}, {68, 26 - bob}}),
              colors.Main.Shade(-0.05f));
  pen.Fill(pen.Box(33, 19.5f - bob, 67, 24.5f - bob, 2), colors.Accent);
  pen.Sticker(pen.Star(55, 9 - bob, 5, 2.3f, 5), colors.Accent.Shade(0.3f), 1);
}

void FeatherCap(Pen& pen, const Series& colors, float bob) {
  pen.Sticker(pen.Capsule(62, 22 - bob, 80, 2 - bob, 3.2f), colors.Accent, 1.4f);
  // The cap ends in a flat cut at y 32, which the brim painted next covers. The feather came first
  // so that its lower end is tucked behind the cap.
  Shape cap = shapes::Intersect(pen.Circle(50, 36 - bob, 23), pen.Box(20, 10 - bob, 80, 32 - bob));
  pen.Sticker(cap, colors.Main.Shade(-0.15f));
  pen.Sticker(pen.Ellipse(50, 31 - bob, 28, 4.2f), colors.Main.Shade(-0.3f), 1.4f);
}

void Crown(Pen& pen, const Series& colors, float bob) {
  // Hair goes under the crown and shows between its points.
  pen.Fill(pen.Ellipse(50, 24 - bob, 19, 9), Rgba::Hex(0x6b3f1f));
  Shape crown = pen.Polygon({{33, 26 - bob},
                             {33, 10 - bob},
                             {41, 18 - bob},
                             {50, 6 - bob},
                             {59, 18 - bob},
                             {67, 10 - bob},
                             {67, 26 - bob}});
  pen.Sticker(crown, Rgba::Hex(0xffc83d));
  pen.Sticker(pen.Circle(50, 20 - bob, 3), colors.Accent.Shade(-0.1f), 1);
  pen.Fill(pen.Circle(50, 6 - bob, 2), Rgba::Hex(0xfff3b0));
}

void Cape(Pen& pen, const Series& colors, float bob) {
  // The hem stays at y 94 while the shoulders bob. It has to be painted before Body to hang behind
  // the hero.
  pen.Sticker(pen.Polygon({{34, 56 - bob}, {66, 56 - bob}, {78, 94}, {22, 94}}),
              colors.Accent.Shade(-0.35f));
}

}  // namespace

// The level decides who is drawn and the pose only how he moves. The order is shadow, cape, body,
// arms, head, headgear, weapon, hands, so fingers close over the shaft they hold.
void HeroArt::PaintFigure(Pen& pen, int level, const Pose& pose) {
  int series = SeriesOf(level);
  int role = RoleOf(level);
  const Series& colors = SeriesColors(series);
  float bob = pose.Bob;
  pen.Fill(pen.Ellipse(50, 94, 27, 5), Rgba{0, 0, 0, 0.22f}, pen.L(2.5f));

  // Both hands follow the full bob. These two points are where the arms end and also where weapons
  // pivot, so moving one moves arm, hand and weapon together.
  Point left{25, 77 - bob};
  Point right{75, 75 - bob};
  if (role == 5) Cape(pen, colors, bob);
  Body(pen, colors, series, bob, role == 2);
  // Arms reach from the shoulders to the hands.
  pen.Sticker(pen.Capsule(35, 64 - bob, left.x + 3, left.y - 2, 4.5f), colors.Main.Shade(-0.1f),
              1.6f);
  pen.Sticker(pen.Capsule(65, 64 - bob, right.x - 3, right.y - 2, 4.5f), colors.Main.Shade(-0.1f),
              1.6f);

  switch (role) {
    case 0:
      Hood(pen, colors, bob);
      Eyes(pen, 44 - bob, pose.Flash);
      Bow(pen, colors, {right, pose.WeaponAngle});
      Hand(pen, left.x, left.y);
      Hand(pen, right.x, right.y);
      break;
    case 1:
      Head(pen, bob, pose.Flash);
      Helmet(pen, colors, bob, false);
      Spear(pen, colors, {right, 8 + pose.WeaponAngle});
      Hand(pen, right.x, right.y);
      // The shield is centred near the left hand and covers it, so no left hand is drawn for this
      // role.
      Shield(pen, colors, series, 30, 74 - bob);
      break;
    case 2:
      Head(pen, bob, pose.Flash);
      WizardHat(pen, colors, bob);
      Staff(pen, colors, {right, 6 + pose.WeaponAngle}, pose.Flash);
      Hand(pen, right.x, right.y);
      Hand(pen, left.x, left.y);
      break;
    case 3:
      Head(pen, bob, pose.Flash);
      Helmet(pen, colors, bob, true);
      Sword(pen, colors, {right, 20 + pose.WeaponAngle}, 30);
      Hand(pen, right.x, right.y);
      Hand(pen, left.x, left.y);
      break;
    case 4:
      Head(pen, bob, pose.Flash);
      FeatherCap(pen, colors, bob);
      // The left blade turns against the right one and only half as far. At the height of an
      // attack, with an angle of -28, the left goes from -30 to -16 and the right from 30 to 2.
      Sword(pen, colors, {left, -30 - pose.WeaponAngle * 0.5f}, 16);
      Sword(pen, colors, {right, 30 + pose.WeaponAngle}, 16);
      Hand(pen, left.x, left.y);
      Hand(pen, right.x, right.y);
      break;
    default:
      // Role 5 arrives here, and its cape was already painted above, before the body.
      Head(pen, bob, pose.Flash);
      Crown(pen, colors, bob);
      Banner(pen, colors, series, {right, pose.WeaponAngle});
      Hand(pen, right.x, right.y);
      Hand(pen, left.x, left.y);
      break;
  }
  if (pose.Flash > 0) {
    // The flash comes last, on top of everything, 10 units above the striking hand; the hero with
    // two blades flashes on the left.
    Point hand = role == 4 ? left : right;
    pen.Glow(pen.Circle(hand.x, hand.y - 10, 4), colors.Accent.WithAlpha(0.6f * pose.Flash), 14);
  }
}

PixelCanvas HeroArt::Portrait(int level, int width, int height) {
  // Limits the level before anything is derived from it, so colours, figure and the printed number
  // agree.
  level = Clamp(level);
  int series = SeriesOf(level);
  const Series& colors = SeriesColors(series);
  PixelCanvas canvas(width, height);
  float size = std::min(width, height);
  // Lays a centred square of 100 by 100 units over the picture, whatever its proportions.
  Pen pen(canvas, (width - size) / 2, (height - size) / 2, size / 100);

  // Higher series stand on richer medallions: rays from the thunder series on, a second ring
  // from the shadow series on.
  if (series >= 3) {
    // Whole-number division adds two rays for every three series: 10 for series 3 to 5, 12 for 6
    // to 8 and 14 for 9 to 11. The disc and its dark edge reach 46 units, so only the last 3 units
    // of each ray show.
    int rays = 8 + (series / 3) * 2;
    pen.Fill(pen.Star(50, 50, 49, 40, rays, series * 7.0f), colors.Metal.WithAlpha(0.9f));
  }
  Shape disc = pen.Circle(50, 50, 43);
  pen.Fill(shapes::Grow(disc, pen.L(3)), Pen::InkOf(colors.Metal));
  // The light's centre is up and to the left of the disc's middle, which makes the medallion look
  // rounded.
  pen.Fill(disc, shaders::Radial(pen.P(45, 40), pen.L(55), colors.Light.Shade(0.35f),
                                 colors.Light.Shade(-0.12f)));
  pen.Outline(pen.Circle(50, 50, 41.5f), colors.Metal, 3.5f);
  if (series >= 6) pen.Outline(pen.Circle(50, 50, 37), colors.Accent.WithAlpha(0.8f), 1.2f);
  if (series == 8)
    for (int i = 0; i < 6; ++i)
      pen.Fill(pen.Star(22 + i * 11.0f, 24 + (i % 2) * 8.0f, 2.6f, 1.1f, 4),
               Rgba::Hex(0xffffff, 0.8f));

  // A smaller pen inside the first: 82 units wide starting at 9, so the figure is centred at 50.
  // Its ground line at y 94 lands at about 82, well inside the disc.
  Pen figure(canvas, pen.P(9, 5).x, pen.P(9, 5).y, pen.Scale() * 0.82f);
  PaintFigure(figure, level, {});

  std::string digits = std::to_string(level);
  // The badge is anchored on the right and grows to the left with the number, but is not narrower
  // than this minimum. At 17 it spans x 79 to 97, and the digits are centred at 96.5 - 8.5 = 88,
  // its exact middle.
  float badgeWidth = std::max(17.0f, StrokeDigits::Width(digits, 12) + 9);
  Shape badge = pen.Box(96 - badgeWidth, 76, 97, 97, 10);
  pen.Fill(shapes::Grow(badge, pen.L(2)), Rgba::Hex(0xffffff));
  pen.Fill(badge, shaders::Linear(pen.P(0, 76), colors.Main.Shade(0.1f), pen.P(0, 97),
                                  colors.Main.Shade(-0.35f)));
  StrokeDigits::Draw(pen, digits, 96.5f - badgeWidth / 2, 86.5f, 12, Rgba::Hex(0xffffff), Ink);
  return canvas;
}

PixelCanvas HeroArt::Frame(int level, std::string_view animation, int frame, int frameCount,
                           int width, int height) {
  PixelCanvas canvas(width, height);
  float size = std::min(width, height);
  // A margin above the figure leaves room for plumes and raised weapons.
  Pen pen(canvas, (width - size * 0.9f) / 2, height - size * 0.94f, size * 0.9f / 100);
  float phase = frameCount > 0 ? static_cast<float>(frame) / frameCount : 0;
  float wave = std::sin(phase * 2 * std::numbers::pi_v<float>);
  Pose pose;
  if (animation == "attack") {
    // Half a sine wave, so the weapon leaves its rest position and returns to it once per loop.
    // With 8 frames the peak is frame 4: angle -28, full flash and a lift of 1.5.
    float swing = std::sin(phase * std::numbers::pi_v<float>);
    pose.WeaponAngle = -28 * swing;
    pose.Flash = swing;
    pose.Bob = 1.5f * swing;
  } else {
    // Any other animation name gives this idle breathing. The bob stays between 0 and 2.4 and so
    // does not push the body below its rest height, while the weapon sways 3 to each side.
    pose.Bob = 1.2f + 1.2f * wave;
    pose.WeaponAngle = 3 * wave;
  }
  PaintFigure(pen, level, pose);
  return canvas;
}

}  // namespace zorvik::app
