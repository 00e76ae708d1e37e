/*
 * Turns an enemy's role name into a number, and that number into a drawn picture, either still or
 * one step of an animation. A picture starts as an empty canvas; a pen is laid over it that counts
 * about 100 units across with y growing downwards, and one painter per kind stacks shapes on it
 * from back to front. The painters share nothing but the pose handed to them, so the same painter
 * serves the portrait, the walk and the fall. Since later shapes cover earlier ones, the order of
 * calls inside a painter decides what is in front.
 */
#include "app/art/enemy_art.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/art/pen.h"

namespace zorvik::app {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
const Rgba Ink = Rgba::Hex(0x2a1d35);
const Rgba White = Rgba::Hex(0xffffff);
const Rgba Wood = Rgba::Hex(0x9a6334);
const Rgba Iron = Rgba::Hex(0x9aa3b5);
const Rgba Gold = Rgba::Hex(0xffc83d);

// The default values describe a living figure at rest with both feet down, which is what Portrait
// asks for. Painters subtract Bob from y, because smaller y is higher.
struct Pose {
  float Step = 0;  // -1..1: which foot is lifted
  float Bob = 0;   // units the body is lifted
  bool Dead = false;
};

// Box height in units for a kind: the pictures are taller than wide.
float UnitHeight(int kind) {
  // Must agree with the ground height used by the painters: kinds up to 6 put their shadow at y
  // 120 of 125 and bosses at y 110 of 115, so both keep 5 units below it.
  return kind > 100 ? 115 : 125;
}

// browSide tilts the brow: 1 raises its left end, -1 its right end, and 0 keeps it level. With r 9
// and browSide 1 the left end is 13.95 units above the eye and the right end 7.65, so a left eye
// with 1 and a right eye with -1 frown towards the nose.
void Eye(Pen& pen, float x, float y, float r, const Pose& pose, Rgba iris, bool angry,
         float browSide) {
  // A dead eye is just a cross, so the iris colour and the brow arguments have no effect in this
  // case.
  if (pose.Dead) {
    pen.Fill(pen.Capsule(x - r, y - r, x + r, y + r, r * 0.28f), Ink);
    pen.Fill(pen.Capsule(x - r, y + r, x + r, y - r, r * 0.28f), Ink);
    return;
  }
  // White, iris, pupil and glint are stacked in this order; the glint comes after the pupil so
  // that it stays visible. The iris sits slightly low, which makes the figure look down the field.
  pen.Sticker(pen.Circle(x, y, r), White, 1.4f);
  pen.Fill(pen.Circle(x, y + r * 0.15f, r * 0.55f), iris);
  pen.Fill(pen.Circle(x, y + r * 0.15f, r * 0.28f), Ink);
  pen.Fill(pen.Circle(x - r * 0.25f, y - r * 0.2f, r * 0.2f), White);
  if (angry)
    pen.Fill(pen.Capsule(x - r * 1.1f, y - r * (1.2f + 0.35f * browSide), x + r * 1.1f,
                         y - r * (1.2f - 0.35f * browSide), r * 0.28f),
             Ink);
}

void Feet(Pen& pen, float y, float spread, float size, const Pose& pose, Rgba color) {
  // One value drives both feet: a positive lift raises the left foot, a negative one the right,
  // and the max calls keep the other on the ground. Step 0.5 lifts the left foot by 2 units and
  // leaves the right where it is.
  float lift = 4 * pose.Step;
  pen.Sticker(pen.Ellipse(50 - spread, y - std::max(lift, 0.0f), size, size * 0.62f), color, 1.8f);
  pen.Sticker(pen.Ellipse(50 + spread, y - std::max(-lift, 0.0f), size, size * 0.62f), color, 1.8f);
}

void Shadow(Pen& pen, float y, float rx) {
  // Takes no pose, so the shadow stays on the ground while the body bobs above it. Painters call
  // this first to keep it under everything else.
  pen.Fill(pen.Ellipse(50, y, rx, rx * 0.2f), Rgba{0, 0, 0, 0.22f}, pen.L(3));
}

void Grin(Pen& pen, float y, float width, int teeth, const Pose& pose) {
  if (pose.Dead) {
    pen.Fill(pen.Capsule(50 - width * 0.5f, y, 50 + width * 0.5f, y + 1, 1.3f), Ink);
    return;
  }
  // The box keeps only the lower half of the ellipse, giving a mouth with a flat upper edge. It is
  // as deep as width, more than the 0.55 of width the ellipse reaches down, so it cuts nothing off
  // below.
  Shape mouth = shapes::Intersect(pen.Ellipse(50, y, width, width * 0.55f),
                                  pen.Box(50 - width - 1, y, 50 + width + 1, y + width));
  // The enlarged ink shape goes down first, and the red mouth on top leaves 1.3 units of it
  // showing as a rim.
  pen.Fill(shapes::Grow(mouth, pen.L(1.3f)), Ink);
  pen.Fill(mouth, Rgba::Hex(0x8c2f39));
  for (int i = 0; i < teeth; ++i) {
    // Teeth sit in the middle of equal slots over 1.4 times width, which keeps them off the narrow
    // corners. For width 12 and three teeth the slots are 5.6 wide and the centres fall at 44.4,
    // 50 and 55.6. With no teeth the loop body, and so the division, is not reached.
    float x = 50 - width * 0.7f + (i + 0.5f) * (width * 1.4f / teeth);
    pen.Fill(pen.Polygon({{x - 2.2f, y}, {x + 2.2f, y}, {x, y + 3.6f}}), White);
  }
}

// 1: a green goblin with little horns and a club.
void Walker(Pen& pen, const Pose& pose) {
  Rgba skin = Rgba::Hex(0x7cc44e);
  float b = pose.Bob;
  Shadow(pen, 120, 30);
  Feet(pen, 116, 14, 9, pose, skin.Shade(-0.3f));
  float swing = 10 * pose.Step;
  // Only the far end of the handle gets the swing; the near end stays at the right fist drawn
  // below, so the club seems to turn in the hand. The head of the club adds the same swing to both
  // ends to stay attached.
  pen.Sticker(pen.Capsule(80, 72 - b, 88, 50 - b + swing, 4), Wood);
  pen.Sticker(pen.Capsule(86, 52 - b + swing, 92, 34 - b + swing, 7), Wood.Shade(0.05f));
  pen.Sticker(pen.Polygon({{30, 40 - b}, {24, 18 - b}, {40, 32 - b}}), Rgba::Hex(0xf1e3c6), 1.6f);
  pen.Sticker(pen.Polygon({{70, 40 - b}, {76, 18 - b}, {60, 32 - b}}), Rgba::Hex(0xf1e3c6), 1.6f);
  pen.Sticker(pen.Ellipse(50, 76 - b, 34, 38), skin);
  pen.Fill(pen.Ellipse(50, 92 - b, 20, 16), skin.Shade(0.35f));
  pen.Sticker(pen.Circle(20, 82 - b - swing * 0.3f, 7), skin, 1.8f);
  pen.Sticker(pen.Circle(80, 74 - b, 7), skin, 1.8f);
  Eye(pen, 38, 62 - b, 9, pose, Rgba::Hex(0xd94f2b), true, 1);
  Eye(pen, 62, 62 - b, 9, pose, Rgba::Hex(0xd94f2b), true, -1);
  Grin(pen, 80 - b, 12, 3, pose);
}

// 2: a purple imp with bat wings, small and quick.
void Runner(Pen& pen, const Pose& pose) {
  Rgba skin = Rgba::Hex(0x9a62d8);
  // Bounces half as much again as the walker: a full step gives a Bob of 2.5, which becomes 3.75
  // units here.
  float b = pose.Bob * 1.5f;
  float flap = 8 * pose.Step;
  Shadow(pen, 120, 22);
  Feet(pen, 116, 10, 7, pose, skin.Shade(-0.35f));
  for (int side : {-1, 1}) {
    float s = static_cast<float>(side);
    // Multiplying each x offset by s mirrors one wing to both sides. The flap moves the outer tip
    // fully and the next point by half, while the points near the body stay put, so the wing bends
    // and does not slide. The body circle painted later hides the wing roots.
    Shape wing = pen.Polygon({{50 + s * 18, 60 - b},
                              {50 + s * 46, 40 - b - flap},
                              {50 + s * 44, 62 - b - flap * 0.5f},
                              {50 + s * 38, 58 - b},
                              {50 + s * 36, 74 - b},
                              {50 + s * 28, 68 - b},
                              {50 + s * 22, 80 - b}});
    pen.Sticker(wing, skin.Shade(-0.25f), 2);
  }
  pen.Sticker(pen.Polygon({{32, 52 - b}, {28, 28 - b}, {44, 44 - b}}), skin, 1.8f);
  pen.Sticker(pen.Polygon({{68, 52 - b}, {72, 28 - b}, {56, 44 - b}}), skin, 1.8f);
  pen.Sticker(pen.Circle(50, 74 - b, 26), skin);
  pen.Fill(pen.Ellipse(50, 86 - b, 14, 10), skin.Shade(0.35f));
  Eye(pen, 41, 68 - b, 7.5f, pose, Rgba::Hex(0xffd23f), true, 1);
  Eye(pen, 59, 68 - b, 7.5f, pose, Rgba::Hex(0xffd23f), true, -1);
  if (!pose.Dead) {
    pen.Fill(pen.Capsule(44, 82 - b, 56, 82 - b, 1.6f), Ink);
    pen.Fill(pen.Polygon({{52, 82 - b}, {56, 82 - b}, {54, 87 - b}}), White);
  } else {
    Grin(pen, 82 - b, 8, 0, pose);
  }
  pen.Sticker(pen.Polygon({{50, 100 - b}, {54, 110 - b}, {62, 108 - b}, {55, 104 - b}}),
              skin.Shade(-0.2f), 1.4f);
}

// 3: a beetle in plated armour with a horn.
void Armoured(Pen& pen, const Pose& pose) {
  Rgba shell = Rgba::Hex(0x4f7fc4);
  float b = pose.Bob;
  Shadow(pen, 120, 32);
  Feet(pen, 116, 16, 9, pose, Rgba::Hex(0x3b3f58));
  for (int side : {-1, 1}) {
    float s = static_cast<float>(side);
    // The factor s sends one arm down by 3 units while the other goes up, so they swing in turn as
    // the feet do.
    pen.Sticker(pen.Capsule(50 + s * 30, 82 - b, 50 + s * 42, 96 - b + s * 3 * pose.Step, 3.5f),
                Rgba::Hex(0x3b3f58), 1.6f);
  }
  pen.Sticker(pen.Polygon({{44, 42 - b}, {50, 14 - b}, {56, 42 - b}}), Iron.Shade(0.2f), 1.8f);
  Shape body = pen.Ellipse(50, 76 - b, 34, 36);
  pen.Sticker(body, shell);
  // Bands are wider than the shell and are cut to its outline by the intersection. They subtract b
  // as the body does; otherwise they would slide over the shell at each step.
  for (float y : {66.0f, 80.0f, 94.0f})
    pen.Fill(shapes::Intersect(body, pen.Box(10, y - b - 1.6f, 90, y - b + 1.6f)),
             Pen::InkOf(shell).WithAlpha(0.75f));
  pen.Fill(shapes::Intersect(body, pen.Box(48.6f, 40 - b, 51.4f, 120 - b)),
           Pen::InkOf(shell).WithAlpha(0.75f));
  pen.Sticker(pen.Box(30, 44 - b, 70, 62 - b, 9), Rgba::Hex(0x2f3652), 1.8f);
  Eye(pen, 40, 53 - b, 6.5f, pose, Rgba::Hex(0x7ff3ff), false, 0);
  Eye(pen, 60, 53 - b, 6.5f, pose, Rgba::Hex(0x7ff3ff), false, 0);
  for (float x : {28.0f, 72.0f}) pen.Fill(pen.Circle(x, 86 - b, 2.4f), Iron.Shade(0.4f));
}

// 4: an orc behind a big wooden shield.
void ShieldBearer(Pen& pen, const Pose& pose) {
  Rgba skin = Rgba::Hex(0x8fa34a);
  float b = pose.Bob;
  Shadow(pen, 120, 32);
  Feet(pen, 116, 15, 9, pose, Rgba::Hex(0x5a3b2a));
  pen.Sticker(pen.Box(26, 58 - b, 74, 110 - b, 14), Rgba::Hex(0x7a5a3a));
  pen.Sticker(pen.Circle(50, 44 - b, 22), skin);
  // The helmet is a circle 1.5 units larger than the head around the same centre, cut off at y 38.
  // The dark band drawn next ends at that same height and covers the cut edge.
  pen.Sticker(shapes::Intersect(pen.Circle(50, 44 - b, 23.5f), pen.Box(20, 14 - b, 80, 38 - b)),
              Iron);
  pen.Fill(pen.Box(26, 33 - b, 74, 38 - b, 2), Iron.Shade(-0.3f));
  Eye(pen, 42, 46 - b, 5.5f, pose, Rgba::Hex(0xd94f2b), true, 1);
  Eye(pen, 58, 46 - b, 5.5f, pose, Rgba::Hex(0xd94f2b), true, -1);
  if (!pose.Dead) {
    pen.Fill(pen.Capsule(42, 57 - b, 58, 57 - b, 1.5f), Ink);
    pen.Sticker(pen.Polygon({{40, 58 - b}, {44, 58 - b}, {42, 51 - b}}), White, 1);
    pen.Sticker(pen.Polygon({{56, 58 - b}, {60, 58 - b}, {58, 51 - b}}), White, 1);
  } else {
    Grin(pen, 56 - b, 7, 0, pose);
  }
  // Rim, boards, boss and rivets all hang on this one height, so the shield moves as a single
  // piece. It adds its own 1.5 units per step to the body's bob and is painted last, in front of
  // the body.
  float shieldY = 88 - b + pose.Step * 1.5f;
  Shape shield = pen.Circle(50, shieldY, 27);
  pen.Sticker(shield, Iron, 2);
  pen.Sticker(pen.Circle(50, shieldY, 22), Wood);
  for (float dx : {-8.0f, 0.0f, 8.0f})
    pen.Fill(shapes::Intersect(pen.Circle(50, shieldY, 22),
                               pen.Box(50 + dx - 0.8f, 50, 50 + dx + 0.8f, 130)),
             Pen::InkOf(Wood).WithAlpha(0.6f));
  pen.Sticker(pen.Circle(50, shieldY, 7), Iron.Shade(0.2f), 1.4f);
  for (int i = 0; i < 8; ++i) {
    // Eight rivets stand 45 degrees apart at radius 24.5, halfway between the wooden face at 22
    // and the outer rim at 27.
    float a = i * Pi / 4;
    pen.Fill(pen.Circle(50 + std::cos(a) * 24.5f, shieldY + std::sin(a) * 24.5f, 1.6f),
             Iron.Shade(0.5f));
  }
}

// 5: a fox ninja with a mask and a flowing scarf.
void SwiftElite(Pen& pen, const Pose& pose) {
  Rgba fur = Rgba::Hex(0xf08a2c);
  float b = pose.Bob * 1.3f;
  Shadow(pen, 120, 26);
  Feet(pen, 116, 11, 8, pose, Rgba::Hex(0x3a2a48));
  pen.Sticker(pen.Tapered(64, 78 - b, 92, 90 - b + 6 * pose.Step, 5, 2.5f), Rgba::Hex(0xe23a4a),
              1.6f);
  pen.Sticker(pen.Box(34, 70 - b, 66, 112 - b, 12), Rgba::Hex(0x3a2a48));
  pen.Sticker(pen.Box(34, 72 - b, 66, 79 - b, 3), Rgba::Hex(0xe23a4a), 1.4f);
  pen.Sticker(pen.Polygon({{28, 40 - b}, {26, 12 - b}, {46, 30 - b}}), fur);
  pen.Sticker(pen.Polygon({{72, 40 - b}, {74, 12 - b}, {54, 30 - b}}), fur);
  pen.Fill(pen.Polygon({{30, 34 - b}, {29, 20 - b}, {40, 31 - b}}), Rgba::Hex(0xffe0c0));
  pen.Fill(pen.Polygon({{70, 34 - b}, {71, 20 - b}, {60, 31 - b}}), Rgba::Hex(0xffe0c0));
  Shape head = pen.Ellipse(50, 50 - b, 25, 22);
  pen.Sticker(head, fur);
  pen.Fill(pen.Ellipse(50, 60 - b, 13, 9), Rgba::Hex(0xfff1e0));
  // The mask is a plain band cut to the head's outline, so it must use the same head shape, bob
  // included. The eyes come after it or they would be covered.
  pen.Fill(shapes::Intersect(head, pen.Box(20, 40 - b, 80, 50 - b)), Rgba::Hex(0x3a2a48));
  Eye(pen, 41, 45 - b, 5, pose, Rgba::Hex(0x6ff0a0), true, 1);
  Eye(pen, 59, 45 - b, 5, pose, Rgba::Hex(0x6ff0a0), true, -1);
  pen.Fill(pen.Ellipse(50, 57 - b, 3, 2.2f), Ink);
  // The throwing star rises and turns with the step. In the fall Step is 0, so it hangs still.
  Shape star = pen.Star(22, 92 - b - 4 * pose.Step, 9, 3.5f, 4, 20 * pose.Step);
  pen.Sticker(star, Iron.Shade(0.2f), 1.4f);
}

// 6: a moss-grown stone golem with glowing eyes.
void Giant(Pen& pen, const Pose& pose) {
  Rgba stone = Rgba::Hex(0x9096a3);
  // Lifts less than the other kinds, 1.75 units at a full step, which makes the walk look heavy.
  float b = pose.Bob * 0.7f;
  Shadow(pen, 120, 40);
  Feet(pen, 115, 18, 12, pose, stone.Shade(-0.25f));
  pen.Sticker(pen.Box(14, 50 - b, 86, 108 - b, 16), stone);
  pen.Fill(pen.Ellipse(34, 56 - b, 14, 6), Rgba::Hex(0x6cbf4a, 0.9f));
  pen.Fill(pen.Ellipse(72, 98 - b, 10, 5), Rgba::Hex(0x6cbf4a, 0.9f));
  pen.Fill(pen.Capsule(30, 80 - b, 44, 90 - b, 1.3f), Pen::InkOf(stone).WithAlpha(0.6f));
  pen.Fill(pen.Capsule(60, 70 - b, 70, 64 - b, 1.3f), Pen::InkOf(stone).WithAlpha(0.6f));
  float swing = 5 * pose.Step;
  // The fists take the swing with opposite signs, so one goes down 5 units while the other goes
  // up.
  pen.Sticker(pen.Box(2, 74 - b + swing, 22, 98 - b + swing, 8), stone.Shade(-0.1f));
  pen.Sticker(pen.Box(78, 74 - b - swing, 98, 98 - b - swing, 8), stone.Shade(-0.1f));
  pen.Sticker(pen.Box(30, 18 - b, 70, 52 - b, 10), stone.Shade(0.05f));
  pen.Fill(pen.Ellipse(50, 20 - b, 14, 4), Rgba::Hex(0x6cbf4a, 0.9f));
  if (pose.Dead) {
    // White is only a filler for the iris here, as Eye draws nothing but the crosses for a dead
    // pose.
    Eye(pen, 41, 36 - b, 4.5f, pose, White, false, 0);
    Eye(pen, 59, 36 - b, 4.5f, pose, White, false, 0);
  } else {
    for (float x : {41.0f, 59.0f}) {
      pen.Glow(pen.Circle(x, 36 - b, 4), Rgba::Hex(0x7ff3ff, 0.7f), 8);
      pen.Fill(pen.Box(x - 5, 33 - b, x + 5, 39 - b, 2), Rgba::Hex(0xcffbff));
    }
  }
  pen.Fill(pen.Box(42, 45 - b, 58, 48 - b, 1.5f), Pen::InkOf(stone));
}

// 101: a red ogre king with a crown and a spiked club.
void OgreKing(Pen& pen, const Pose& pose) {
  Rgba skin = Rgba::Hex(0xe0574a);
  float b = pose.Bob;
  Shadow(pen, 110, 42);
  Feet(pen, 106, 18, 12, pose, Rgba::Hex(0x5a3b2a));
  float swing = 6 * pose.Step;
  pen.Sticker(pen.Capsule(84, 70 - b, 90, 40 - b + swing, 4.5f), Wood);
  Shape club = pen.Capsule(89, 44 - b + swing, 94, 16 - b + swing, 9);
  // Spikes are painted before the club so that it covers their inner ends. They are 8 units apart,
  // starting at y 22, 30, 38 and 46, and share the club's swing and bob to stay fixed to it.
  for (int i = 0; i < 4; ++i)
    pen.Sticker(pen.Polygon({{84, 22.0f + i * 8 - b + swing},
                             {78, 25.0f + i * 8 - b + swing},
                             {85, 28.0f + i * 8 - b + swing}}),
                Iron, 1);
  pen.Sticker(club, Wood.Shade(0.05f));
  pen.Sticker(pen.Ellipse(50, 74 - b, 38, 32), skin);
  pen.Fill(pen.Ellipse(50, 82 - b, 24, 20), Rgba::Hex(0xffb08a));
  pen.Sticker(pen.Box(14, 66 - b, 86, 72 - b, 3), Rgba::Hex(0x6b3f1f), 1.4f);
  pen.Sticker(pen.Circle(50, 69 - b, 6), Gold, 1.4f);
  pen.Sticker(pen.Circle(14, 80 - b - swing, 9), skin, 2);
  pen.Sticker(pen.Circle(86, 70 - b, 9), skin, 2);
  pen.Sticker(pen.Circle(50, 36 - b, 24), skin);
  // The middle point of the crown is at y 0 and goes to -2.5 at full bob, above the top of the
  // unit box. The margin left by FigurePen is what keeps it in the picture.
  pen.Sticker(pen.Polygon({{30, 26 - b},
                           {30, 4 - b},
                           {40, 14 - b},
                           {50, 0 - b},
                           {60, 14 - b},
                           {70, 4 - b},
                           {70, 26 - b}}),
              Gold);
  for (float x : {40.0f, 50.0f, 60.0f}) pen.Fill(pen.Circle(x, 20 - b, 2.5f), Rgba::Hex(0x3fa9e0));
  Eye(pen, 41, 38 - b, 6.5f, pose, Rgba::Hex(0xffd23f), true, 1);
  Eye(pen, 59, 38 - b, 6.5f, pose, Rgba::Hex(0xffd23f), true, -1);
  Grin(pen, 49 - b, 11, 4, pose);
}

// 102: a lich knight in dark armour with horns and a cape.
void LichKnight(Pen& pen, const Pose& pose) {
  Rgba armour = Rgba::Hex(0x4a3a78);
  float b = pose.Bob;
  Shadow(pen, 110, 40);
  // The cape's upper corners follow the body, while the hem stays near the ground and tilts by 2
  // units each way. It comes before feet and armour because it hangs behind them.
  pen.Sticker(
      pen.Polygon(
          {{26, 44 - b}, {74, 44 - b}, {92, 106 + 2 * pose.Step}, {8, 106 - 2 * pose.Step}}),
      Rgba::Hex(0x2a1d45));
  Feet(pen, 106, 16, 11, pose, Rgba::Hex(0x2f2a3a));
  pen.Sticker(pen.Box(24, 50 - b, 76, 100 - b, 14), armour);
  pen.Fill(pen.Box(44, 56 - b, 56, 96 - b, 3), Rgba::Hex(0xff4fc3, 0.6f));
  pen.Sticker(pen.Circle(20, 56 - b, 11), armour.Shade(0.1f));
  pen.Sticker(pen.Circle(80, 56 - b, 11), armour.Shade(0.1f));
  pen.Sticker(pen.Capsule(88, 100 - b, 88, 20 - b, 2.5f), Rgba::Hex(0x3b3f58), 1.4f);
  Shape orb = pen.Circle(88, 14 - b, 8);
  pen.Glow(orb, Rgba::Hex(0xff4fc3, 0.6f), 12);
  pen.Sticker(orb, Rgba::Hex(0xff8fe0), 1.4f);
  pen.Sticker(pen.Tapered(34, 22 - b, 14, 2 - b, 5, 1.5f), Rgba::Hex(0xe8e2d0));
  pen.Sticker(pen.Tapered(66, 22 - b, 86, 2 - b, 5, 1.5f), Rgba::Hex(0xe8e2d0));
  pen.Sticker(pen.Box(30, 14 - b, 70, 50 - b, 14), armour.Shade(0.05f));
  pen.Fill(pen.Box(34, 28 - b, 66, 38 - b, 4), Ink);
  if (pose.Dead) {
    Eye(pen, 42, 33 - b, 4, pose, White, false, 0);
    Eye(pen, 58, 33 - b, 4, pose, White, false, 0);
  } else {
    for (float x : {42.0f, 58.0f}) {
      // The glow lies below the bright dot; the other way round it would tint the eye.
      pen.Glow(pen.Circle(x, 33 - b, 3), Rgba::Hex(0xff4fc3, 0.8f), 8);
      pen.Fill(pen.Circle(x, 33 - b, 2.6f), Rgba::Hex(0xffd6f5));
    }
  }
  pen.Sticker(pen.Star(50, 20 - b, 4, 1.8f, 4), Gold, 1);
}

// 103: a golden dragon with spread wings.
void Dragon(Pen& pen, const Pose& pose) {
  Rgba scale = Rgba::Hex(0xf0a830);
  float b = pose.Bob;
  float flap = 6 * pose.Step;
  Shadow(pen, 110, 44);
  for (int side : {-1, 1}) {
    float s = static_cast<float>(side);
    Shape wing = pen.Polygon({{50 + s * 16, 56 - b},
                              {50 + s * 48, 20 - b - flap},
                              {50 + s * 46, 48 - b - flap * 0.5f},
                              {50 + s * 40, 44 - b},
                              {50 + s * 40, 66 - b},
                              {50 + s * 32, 60 - b},
                              {50 + s * 26, 78 - b}});
    pen.Sticker(wing, Rgba::Hex(0xc0392b));
    // The wing bone runs between the first two points of the wing polygon, so a change to those
    // points or to the flap must be made in both places.
    pen.Fill(pen.Capsule(50 + s * 16, 56 - b, 50 + s * 48, 20 - b - flap, 1.2f),
             Rgba::Hex(0x7a1f1a));
  }
  Feet(pen, 106, 17, 11, pose, scale.Shade(-0.25f));
  pen.Sticker(pen.Tapered(62, 98 - b, 90, 104 + 3 * pose.Step, 6, 2), scale.Shade(-0.1f));
  pen.Sticker(pen.Ellipse(50, 80 - b, 28, 26), scale);
  for (int i = 0; i < 4; ++i)
    pen.Fill(pen.Box(38, 66.0f + i * 7 - b, 62, 71.0f + i * 7 - b, 2.5f), Rgba::Hex(0xffe39a));
  pen.Sticker(pen.Tapered(34, 24 - b, 24, 2 - b, 4, 1.2f), Rgba::Hex(0xfff1d0));
  pen.Sticker(pen.Tapered(66, 24 - b, 76, 2 - b, 4, 1.2f), Rgba::Hex(0xfff1d0));
  pen.Sticker(pen.Ellipse(50, 38 - b, 24, 20), scale);
  pen.Sticker(pen.Ellipse(50, 50 - b, 15, 9), scale.Shade(0.15f), 1.6f);
  pen.Fill(pen.Circle(45, 48 - b, 1.6f), Ink);
  pen.Fill(pen.Circle(55, 48 - b, 1.6f), Ink);
  Eye(pen, 40, 34 - b, 6, pose, Rgba::Hex(0xc0392b), true, 1);
  Eye(pen, 60, 34 - b, 6, pose, Rgba::Hex(0xc0392b), true, -1);
  if (!pose.Dead) {
    pen.Glow(pen.Circle(50, 62 - b, 3), Rgba::Hex(0xff8c42, 0.7f), 8);
    pen.Fill(pen.Circle(50, 61 - b, 2.5f), Rgba::Hex(0xfff3b0));
  }
}

// Numbers without a case of their own, including the 0 that KindOf gives for an unknown name, are
// painted as the walker.
void PaintKind(Pen& pen, int kind, const Pose& pose) {
  switch (kind) {
    case 2:
      Runner(pen, pose);
      break;
    case 3:
      Armoured(pen, pose);
      break;
    case 4:
      ShieldBearer(pen, pose);
      break;
    case 5:
      SwiftElite(pen, pose);
      break;
    case 6:
      Giant(pen, pose);
      break;
    case 101:
      OgreKing(pen, pose);
      break;
    case 102:
      LichKnight(pen, pose);
      break;
    case 103:
      Dragon(pen, pose);
      break;
    default:
      Walker(pen, pose);
      break;
  }
}

// The figure fills the width of the picture; its feet stand near the bottom.
Pen FigurePen(PixelCanvas& canvas, int kind, float inset) {
  // The smaller of the two ratios lets the whole unit box fit whatever the picture's proportions.
  // A 100 by 125 picture of kind 1 gives 1 for both, so the scale is 0.96 after the inset.
  float scale = std::min(canvas.Width() / 100.0f, canvas.Height() / UnitHeight(kind)) * inset;
  float left = (canvas.Width() - 100 * scale) / 2;
  // The box is set near the bottom, with 0.3 of the height's inset below it. In the same 100 by
  // 125 picture top is 125 - 120 - 1.5 = 3.5, so most of the spare room is above the head.
  float top = canvas.Height() - UnitHeight(kind) * scale - (1 - inset) * canvas.Height() * 0.3f;
  return Pen(canvas, left, top, scale);
}

void Puff(Pen& pen, float x, float y, float r, float alpha) {
  pen.Fill(pen.Circle(x, y, r), Rgba{1, 1, 1, alpha}, pen.L(2));
  pen.Fill(pen.Circle(x - r * 0.5f, y + r * 0.3f, r * 0.7f), Rgba{0.92f, 0.92f, 0.98f, alpha},
           pen.L(2));
}

}  // namespace

// Gives "enemy_3" as 3 and "boss_2" as 102. Numbers out of range, such as "boss_4", and names with
// neither prefix give 0, which callers can take as not an enemy.
int EnemyArt::KindOf(std::string_view roleName) {
  auto number = [&](std::string_view prefix) -> int {
    if (roleName.substr(0, prefix.size()) != prefix) return 0;
    // The copy is needed because atoi wants a terminated string, which a string_view does not
    // promise. Text that does not start with a number becomes 0 and fails the range checks.
    std::string rest(roleName.substr(prefix.size()));
    return rest.empty() ? 0 : std::atoi(rest.c_str());
  };
  if (int boss = number("boss_"); boss >= 1 && boss <= 3) return 100 + boss;
  if (int enemy = number("enemy_"); enemy >= 1 && enemy <= 6) return enemy;
  return 0;
}

PixelCanvas EnemyArt::Portrait(int kind, int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen = FigurePen(canvas, kind, 0.96f);
  PaintKind(pen, kind, {});
  return canvas;
}

PixelCanvas EnemyArt::Frame(int kind, std::string_view animation, int frame, int frameCount,
                            int width, int height) {
  PixelCanvas canvas(width, height);
  // Dividing by frameCount, not by one less, makes the walk loop without showing its first pose
  // twice. With 8 frames, frame 2 has Step 1 and frame 6 has Step -1; the body rises in both
  // because Bob takes the absolute value.
  float phase = frameCount > 0 ? static_cast<float>(frame) / frameCount : 0;
  if (animation != "sw") {
    Pose pose;
    pose.Step = std::sin(phase * 2 * Pi);
    pose.Bob = 2.5f * std::fabs(pose.Step);
    Pen pen = FigurePen(canvas, kind, 0.96f);
    PaintKind(pen, kind, pose);
    return canvas;
  }
  // The fall: the figure, dazed, squashes into the ground and fades inside a puff of dust.
  float t = frameCount > 1 ? static_cast<float>(frame) / (frameCount - 1) : 1;
  // The fallen figure gets a canvas of its own so that it can be squashed and faded as one
  // picture. Here t divides by frameCount - 1, so the last frame reaches exactly 1; a single frame
  // shows the end of the fall.
  PixelCanvas figure(width, height);
  Pen figurePen = FigurePen(figure, kind, 0.96f);
  Pose dead;
  dead.Dead = true;
  PaintKind(figurePen, kind, dead);
  // The squash speeds up through t squared while the widening is even. Halfway the figure has
  // 0.8625 of its height and 1.125 of its width; at the end 0.45 and 1.25.
  float squash = 1 - 0.55f * t * t;
  float widen = 1 + 0.25f * t;
  float drawWidth = width * widen;
  float drawHeight = height * squash;
  // The top is moved down by the height lost, which keeps the bottom edge in place. The opacity
  // ends at 0.15, not at 0.
  canvas.Draw(figure, (width - drawWidth) / 2, height - drawHeight, drawWidth, drawHeight,
              1 - t * 0.85f);
  // Dust and stars use a second pen without margins, 100 units over the full width. A picture of
  // 100 by 125 is then 125 units high, with the dust based at 115.
  Pen pen(canvas, 0, 0, width / 100.0f);
  float unitHeight = 100.0f * height / width;
  float ground = unitHeight - 10;
  // Half a sine wave: the dust is absent in the first frame, thickest halfway at 0.85, and gone at
  // the end.
  float puffAlpha = 0.85f * std::sin(t * Pi);
  for (int i = 0; i < 5; ++i) {
    // The puffs lie evenly around the middle, 14 units apart at first and 30 at the end, while
    // they rise and grow. The outer ones sit up to 6 units higher.
    float spread = (i - 2) * (14 + 16 * t);
    Puff(pen, 50 + spread, ground - std::fabs(i - 2.0f) * 3 - 6 * t, 6 + 8 * t, puffAlpha);
  }
  for (int i = 0; i < 3; ++i) {
    // Three stars a third of a turn apart go round once during the fall. Their path is 22 units
    // wide but only 5 high to each side, so it looks like a ring seen from the side, and its
    // height follows the sinking top of the figure.
    float angle = t * 2 * Pi + i * 2 * Pi / 3;
    float y = unitHeight * (1 - squash) + 8;
    pen.Fill(pen.Star(50 + std::cos(angle) * 22, y + std::sin(angle) * 5, 5, 2.2f, 5),
             Gold.WithAlpha(1 - t * 0.7f));
  }
  return canvas;
}

}  // namespace zorvik::app
