/*
 * Paints the large scenery: the battlefield, the start screen, the title and the strip of forest
 * edge. The painters set up a pen in which 100 units usually span the width, then work from the
 * far background to the front, so the order of the calls decides what hides what. Scattered
 * details take their places from a Scatter with a fixed seed, and small helpers for tufts,
 * flowers, clouds, trees, swords and letters are shared between the scenes. OfScene picks a full
 * backdrop by scene name.
 */
#include "app/art/backdrop_art.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/art/hero_art.h"
#include "app/art/pen.h"

namespace zorvik::app {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
const Rgba Ink = Rgba::Hex(0x2a1d35);
const Rgba ForestDark = Rgba::Hex(0x2f7a3a);
const Rgba ForestLight = Rgba::Hex(0x3f9a47);

// A fixed sequence of numbers, so the scattered grass and flowers are the same every time.
class Scatter {
 public:
  // The seed fixes the whole sequence. Each call of Next moves it on, so adding, dropping or
  // moving one draw shifts whatever is scattered after it in the same picture.
  explicit Scatter(uint32_t seed) : _state(seed) {}
  float Next(float low, float high) {
    // A linear congruential step that relies on unsigned arithmetic wrapping at 32 bits. The low
    // bits of such a sequence repeat quickly, so the result uses the upper 24, which a float holds
    // exactly. An upper part of 2^23 is one half, so Next(-1, 1) then gives 0.
    _state = _state * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(_state >> 8) / static_cast<float>(1 << 24);
  }

 private:
  uint32_t _state;
};

// The point (x, y) is the root and the three blades fan out upwards from it. At size 2 the outer
// tips are 0.9 to either side and 1.6 up, the middle one 2.2 up.
void Tuft(Pen& pen, float x, float y, float size, Rgba color) {
  for (int blade = -1; blade <= 1; ++blade)
    pen.Fill(pen.Tapered(x, y, x + blade * size * 0.45f, y - size * (blade == 0 ? 1.1f : 0.8f),
                         size * 0.16f, size * 0.03f),
             color);
}

// Five petals sit 72 degrees apart, and the yellow heart comes last to cover the place where they
// meet.
void Flower(Pen& pen, float x, float y, float size, Rgba petals) {
  for (int i = 0; i < 5; ++i) {
    float a = i * 2 * Pi / 5;
    pen.Fill(pen.Circle(x + std::cos(a) * size * 0.5f, y + std::sin(a) * size * 0.5f, size * 0.42f),
             petals);
  }
  pen.Fill(pen.Circle(x, y, size * 0.32f), Rgba::Hex(0xffc83d));
}

void Cloud(Pen& pen, float x, float y, float size, float alpha) {
  // The puffs are joined into one shape before filling. Filled one by one, the half-clear colour
  // would build up where they overlap.
  Shape cloud = shapes::Union(pen.Circle(x, y, size * 0.5f),
                              pen.Circle(x - size * 0.55f, y + size * 0.18f, size * 0.36f));
  cloud = shapes::Union(cloud, pen.Circle(x + size * 0.55f, y + size * 0.15f, size * 0.4f));
  cloud = shapes::Union(cloud, pen.Box(x - size * 0.85f, y + size * 0.1f, x + size * 0.9f,
                                       y + size * 0.5f, size * 0.2f));
  // The shadow is the same shape moved down, painted first so that just its lower edge shows. Move
  // works in canvas pixels, hence pen.L.
  pen.Fill(shapes::Move(cloud, 0, pen.L(size * 0.12f)), Rgba{0.55f, 0.75f, 0.9f, alpha * 0.5f},
           pen.L(2));
  pen.Fill(cloud, Rgba{1, 1, 1, alpha}, pen.L(1));
}

// Letters drawn with round strokes in a box 6 wide and 10 high.
const std::vector<std::vector<Point>>& Letter(char letter) {
  static const std::vector<std::vector<Point>> z = {{{0, 0}, {6, 0}, {0, 10}, {6, 10}}};
  static const std::vector<std::vector<Point>> o = {
      {{3, 0}, {5.2f, 1}, {6, 5}, {5.2f, 9}, {3, 10}, {0.8f, 9}, {0, 5}, {0.8f, 1}, {3, 0}}};
  static const std::vector<std::vector<Point>> r = {
      {{0, 10}, {0, 0}, {4, 0}, {6, 1.6f}, {6, 3.6f}, {4, 5.2f}, {0, 5.2f}}, {{3, 5.2f}, {6, 10}}};
  static const std::vector<std::vector<Point>> v = {{{0, 0}, {3, 10}, {6, 0}}};
  static const std::vector<std::vector<Point>> i = {{{3, 0}, {3, 10}}};
  static const std::vector<std::vector<Point>> k = {
      {{0, 0}, {0, 10}}, {{6, 0}, {0, 6}}, {{2, 4.4f}, {6, 10}}};
  switch (letter) {
    case 'Z':
      return z;
    case 'O':
      return o;
    case 'R':
      return r;
    case 'V':
      return v;
    case 'I':
      return i;
    // A letter without a case of its own comes out as K, so a new word may need new strokes and
    // cases.
    default:
      return k;
  }
}

void TitleLetters(Pen& pen, float centerX, float top, float height) {
  const char* word = "ZORVIK";
  float unit = height / 10;
  float advance = 8.6f * unit;
  // Letters are 6 units wide with 2.6 between them, and the last has no gap after it, so six take
  // 49 units. At height 13 a unit is 1.3, the word is 63.7 wide, and centred on 50 it starts at
  // 18.15.
  float width = advance * 6 - 2.6f * unit;
  float left = centerX - width / 2;
  Rgba outline = Rgba::Hex(0x5a1f3a);
  // A pass goes over the whole word before the next begins. Finishing letter by letter would let
  // the wide shadow and outline of one letter cover the face of its neighbour.
  for (int pass = 0; pass < 4; ++pass) {
    for (int n = 0; n < 6; ++n) {
      float x0 = left + n * advance;
      // Letters tilt to and fro and bob a little, like a cartoon title.
      float tilt = (n % 2 ? 5.0f : -5.0f);
      // Negative is up, as y grows downwards: even letters rise by 0.4 units and odd ones sink by
      // 0.6.
      float lift = (n % 2 ? 0.6f : -0.4f) * unit;
      // The middle of the 6 by 10 letter box, so a letter tilts in place.
      Point pivot{x0 + 3 * unit, top + 5 * unit};
      for (const auto& line : Letter(word[n]))
        for (size_t k = 1; k < line.size(); ++k) {
          Point a =
              Rotate({x0 + line[k - 1].x * unit, top + line[k - 1].y * unit + lift}, pivot, tilt);
          Point b = Rotate({x0 + line[k].x * unit, top + line[k].y * unit + lift}, pivot, tilt);
          switch (pass) {
            case 0:  // the drop shadow
              pen.Fill(pen.Capsule(a.x, a.y + unit * 1.1f, b.x, b.y + unit * 1.1f, unit * 2.1f),
                       Rgba{0.1f, 0.05f, 0.2f, 0.35f});
              break;
            case 1:
              // Wider than the fill of the next pass, so a dark rim stays visible around the
              // letter.
              pen.Fill(pen.Capsule(a.x, a.y, b.x, b.y, unit * 2.05f), outline);
              break;
            case 2:
              // The gradient runs over the height of the whole word, not of one stroke, so the
              // letters share the same bands of colour.
              pen.Fill(pen.Capsule(a.x, a.y, b.x, b.y, unit * 1.35f),
                       shaders::Linear(pen.P(0, top), Rgba::Hex(0xfff27a), pen.P(0, top + height),
                                       Rgba::Hex(0xff8a2a)));
              break;
            default:  // a shine along the upper strokes
              pen.Fill(pen.Capsule(a.x - unit * 0.3f, a.y - unit * 0.5f, b.x - unit * 0.3f,
                                   b.y - unit * 0.5f, unit * 0.35f),
                       Rgba{1, 1, 1, 0.55f});
              break;
          }
        }
    }
  }
}

// A row of dark tree crowns along the top edge, `width` units long.
void TreeCrowns(Pen& pen, Scatter& scatter, float width) {
  // The row starts at -4 and must pass the right edge. For a width of 100 this gives 18 trees, the
  // last near 101.4, so neither end shows a gap.
  int count = static_cast<int>(std::ceil((width + 8) / 6.2f));
  for (int i = 0; i < count; ++i) {
    float cx = -4 + i * 6.2f + scatter.Next(-1, 1);
    float r = scatter.Next(5, 7.5f);
    pen.Fill(pen.Circle(cx, scatter.Next(-1, 2), r), ForestDark);
    pen.Fill(pen.Circle(cx - r * 0.3f, scatter.Next(-2, 1), r * 0.6f), ForestLight);
  }
}

// Crossed swords behind the title.
void Swords(Pen& pen, float x, float y, float size) {
  // The two swords are mirror images. With size 18 at x 50, side 1 has its tip at 68 and its hilt
  // at 40.1, so the blades cross in between.
  for (int side : {-1, 1}) {
    float s = static_cast<float>(side);
    Point tip = {x + s * size, y - size};
    Point hilt = {x - s * size * 0.55f, y + size * 0.55f};
    // The polygon is built from canvas points, so the corners go through pen.P first.
    pen.Sticker(shapes::Polygon({pen.P(tip.x, tip.y), pen.P(hilt.x + s * 2, hilt.y - 4),
                                 pen.P(hilt.x - s * 2, hilt.y + 4)}),
                Rgba::Hex(0xdfe6f2), 1.6f);
    // The blade runs along (s, -1) and the guard along (1, s), which puts them at right angles for
    // both sides.
    pen.Sticker(pen.Capsule(hilt.x - 6, hilt.y - 6 * s, hilt.x + 6, hilt.y + 6 * s, 2.2f),
                Rgba::Hex(0xffc83d), 1.4f);
    // The grip continues the blade's line beyond the hilt, away from the tip.
    pen.Sticker(pen.Capsule(hilt.x, hilt.y, hilt.x - s * 8, hilt.y + 8, 2.2f), Rgba::Hex(0x9a6334),
                1.4f);
  }
}

}  // namespace

PixelCanvas BackdropArt::Battlefield(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  float h = 100.0f * height / width;
  // The border between meadow and camp, as a share of the height, so it moves with the aspect
  // ratio while sizes such as planks and stakes stay tied to the width.
  float line = h * DefenceLine;
  Scatter scatter(20261223);

  // The meadow.
  pen.Fill(pen.Box(0, 0, 100, line + 2),
           shaders::Linear(pen.P(0, 0), Rgba::Hex(0x8fd16a), pen.P(0, line), Rgba::Hex(0x6cb84e)));
  for (int i = 0; i < 14; ++i)
    pen.Fill(pen.Ellipse(scatter.Next(0, 100), scatter.Next(8, line - 4), scatter.Next(8, 18),
                         scatter.Next(3, 7)),
             Rgba{1, 1, 0.8f, 0.08f}, pen.L(6));
  for (int i = 0; i < 6; ++i)
    pen.Fill(pen.Ellipse(scatter.Next(0, 100), scatter.Next(14, line - 6), scatter.Next(6, 12),
                         scatter.Next(2, 4)),
             Rgba::Hex(0xc9a66b, 0.35f), pen.L(3));
  for (int i = 0; i < 70; ++i)
    Tuft(pen, scatter.Next(0, 100), scatter.Next(8, line - 2), scatter.Next(2, 3.4f),
         Rgba::Hex(0x4f9a3a, 0.85f));
  static const Rgba petals[] = {Rgba::Hex(0xffffff), Rgba::Hex(0xffe066), Rgba::Hex(0xff9ec4),
                                Rgba::Hex(0xc7b6ff)};
  for (int i = 0; i < 26; ++i)
    Flower(pen, scatter.Next(2, 98), scatter.Next(10, line - 4), scatter.Next(1, 1.6f),
           petals[i % 4]);
  for (int i = 0; i < 7; ++i) {
    float x = scatter.Next(4, 96);
    float y = scatter.Next(12, line - 6);
    float r = scatter.Next(1.5f, 3);
    pen.Sticker(pen.Ellipse(x, y, r * 1.3f, r), Rgba::Hex(0xaab0bb), 0.6f);
  }
  // The forest the enemies come out of.
  TreeCrowns(pen, scatter, 100);
  // Both ends have the same green and differ in alpha, so the shade under the trees fades out
  // without changing its tint.
  pen.Fill(pen.Box(0, 4, 100, 12), shaders::Linear(pen.P(0, 4), Rgba{0.1f, 0.3f, 0.1f, 0.35f},
                                                   pen.P(0, 12), Rgba{0.1f, 0.3f, 0.1f, 0}));

  // The camp below the palisade: planks.
  pen.Fill(pen.Box(0, line, 100, h),
           shaders::Linear(pen.P(0, line), Rgba::Hex(0xc99a63), pen.P(0, h), Rgba::Hex(0x9c6b40)));
  float plank = 5.5f;
  int row = 0;
  for (float y = line + 4; y < h; y += plank, ++row) {
    pen.Fill(pen.Box(0, y - 0.25f, 100, y + 0.25f), Rgba::Hex(0x7a4e2c, 0.55f));
    // Joints are 24 units apart and odd rows are shifted by 12, so a joint falls midway between
    // those of the next row: 18 and 42 in one, 6 and 30 in the other.
    for (float x = (row % 2) * 12.0f - 6; x < 100; x += 24)
      pen.Fill(pen.Box(x - 0.25f, y, x + 0.25f, y + plank), Rgba::Hex(0x7a4e2c, 0.4f));
    // Rows 1, 4, 7 and so on get a dark spot. These are the last draws from the scatter, so the
    // number of rows, which depends on the height, moves nothing else.
    if (row % 3 == 1)
      pen.Fill(pen.Circle(scatter.Next(5, 95), y + plank * 0.5f, 0.5f), Rgba::Hex(0x6a3e1c, 0.6f));
  }
  // The palisade: pointed stakes on a beam, with their shadow on the planks.
  pen.Fill(pen.Box(0, line + 1, 100, line + 6), Rgba{0.2f, 0.1f, 0.05f, 0.3f}, pen.L(2));
  // Stakes are 3.4 wide and 4.2 apart, which leaves narrow gaps. They reach from 8.5 above the
  // line to 2 below it and so straddle the border of meadow and planks.
  for (float x = 1.5f; x < 100; x += 4.2f) {
    Shape stake = pen.Polygon({{x - 1.7f, line + 2},
                               {x - 1.7f, line - 6},
                               {x, line - 8.5f},
                               {x + 1.7f, line - 6},
                               {x + 1.7f, line + 2}});
    pen.Sticker(stake, Rgba::Hex(0xb07a48), 0.6f);
  }
  // The beam runs past both sides so that the outlines at its ends fall outside the picture.
  pen.Sticker(pen.Box(-1, line - 4, 101, line - 2), Rgba::Hex(0x8a5a32), 0.6f);
  return canvas;
}

PixelCanvas BackdropArt::StartSky(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  float h = 100.0f * height / width;
  Scatter scatter(7);
  pen.Fill(pen.Box(0, 0, 100, h), shaders::Linear(pen.P(0, 0), Rgba::Hex(0x52b8f5),
                                                  pen.P(0, h * 0.6f), Rgba::Hex(0xcdefff)));
  pen.Fill(pen.Star(82, 16, 30, 14, 12, 5), Rgba{1, 0.98f, 0.8f, 0.25f}, pen.L(3));
  pen.Fill(pen.Circle(82, 16, 9), Rgba::Hex(0xfff3b0));
  for (int i = 0; i < 5; ++i)
    Cloud(pen, scatter.Next(5, 95), scatter.Next(8, h * 0.42f), scatter.Next(8, 14), 0.9f);
  // Hills, a castle on the far one, and the meadow in front.
  pen.Fill(pen.Ellipse(22, h * 0.66f, 50, 18), Rgba::Hex(0x8fcf7a));
  pen.Fill(pen.Ellipse(84, h * 0.64f, 44, 16), Rgba::Hex(0x7cc26a));
  // The castle's foot. Hills are painted before it and the meadow after it, which sets it in the
  // middle distance.
  float base = h * 0.57f;
  Rgba stone = Rgba::Hex(0xd8d2e6);
  for (float x : {64.0f, 84.0f}) {
    pen.Sticker(pen.Box(x - 3.5f, base - 14, x + 3.5f, base + 2), stone, 0.7f);
    pen.Sticker(pen.Polygon({{x - 4.8f, base - 14}, {x, base - 22}, {x + 4.8f, base - 14}}),
                Rgba::Hex(0xe8574a), 0.7f);
    pen.Fill(pen.Capsule(x, base - 22, x, base - 26, 0.3f), Ink);
    pen.Fill(pen.Polygon({{x, base - 26}, {x + 3.4f, base - 25}, {x, base - 24}}),
             Rgba::Hex(0xffc83d));
  }
  // The wall overlaps both towers by 1.5 units, so no sky shows between them.
  pen.Sticker(pen.Box(66, base - 8, 82, base + 2), stone, 0.7f);
  pen.Fill(pen.Box(72, base - 4, 76, base + 2, 2), Rgba::Hex(0x6b4a6a));
  pen.Fill(pen.Box(0, h * 0.66f, 100, h), shaders::Linear(pen.P(0, h * 0.66f), Rgba::Hex(0x79c45a),
                                                          pen.P(0, h), Rgba::Hex(0x4f9a3a)));
  // A flat ellipse wider than the canvas bends the straight upper edge of the meadow into a gentle
  // rise.
  pen.Fill(pen.Ellipse(50, h * 0.67f, 70, 6), Rgba::Hex(0x8fd16a));
  for (int i = 0; i < 40; ++i)
    Tuft(pen, scatter.Next(0, 100), scatter.Next(h * 0.7f, h), scatter.Next(2, 3.5f),
         Rgba::Hex(0x3f8a30, 0.8f));
  static const Rgba petals[] = {Rgba::Hex(0xffffff), Rgba::Hex(0xffe066), Rgba::Hex(0xff9ec4)};
  for (int i = 0; i < 18; ++i)
    Flower(pen, scatter.Next(2, 98), scatter.Next(h * 0.7f, h - 2), scatter.Next(1, 1.6f),
           petals[i % 3]);
  // A few heroes wait on the meadow.
  const int levels[] = {3, 14, 28, 45, 66};
  for (int i = 0; i < 5; ++i) {
    float size = i == 2 ? 26 : 20;
    // The figures are centred on 10, 30, 50, 70 and 90 whatever their size. The middle one is
    // larger and starts higher, and the outer pairs step down by 2 and 4 units.
    float x = 10 + i * 20.0f - size / 2;
    float y = h * 0.62f + (i == 2 ? -2 : std::fabs(i - 2.0f) * 2);
    // A second pen in which the 100 units of a figure cover `size` units of the scene. On a canvas
    // 720 wide the scale is 7.2, so a figure of size 20 gets 1.44 pixels per unit and is 144
    // pixels wide.
    Pen figure(canvas, pen.P(x, y).x, pen.P(x, y).y, pen.Scale() * size / 100);
    HeroArt::PaintFigure(figure, levels[i], {});
  }
  // The swords go down before the letters, so the title lies over their crossing.
  Swords(pen, 50, h * 0.2f, 18);
  TitleLetters(pen, 50, h * 0.15f, 13);
  return canvas;
}

PixelCanvas BackdropArt::Title(int width, int height) {
  PixelCanvas canvas(width, height);
  Pen pen(canvas, 0, 0, width / 100.0f);
  float h = 100.0f * height / width;
  // Both sizes follow the height but are capped, because the width is fixed at 100 units. At
  // letter height 14 the word is 68.6 wide, while an uncapped tall canvas would push it over the
  // sides. At 360 by 120 the cap applies and the letters start at about 9.7, centred in the
  // height.
  Swords(pen, 50, h * 0.45f, std::min(h * 0.4f, 20.0f));
  TitleLetters(pen, 50, h * 0.5f - std::min(h * 0.7f, 14.0f) / 2, std::min(h * 0.7f, 14.0f));
  return canvas;
}

PixelCanvas BackdropArt::ForestEdge(int width, int height) {
  PixelCanvas canvas(width, height);
  // The backdrop's scale, set by the height: a screen 720 wide is 100 units, the edge 140
  // high is 19.4; a wider edge has more trees.
  float h = 100.0f * 140 / 720;
  float scale = static_cast<float>(height) / h;
  Pen pen(canvas, 0, 0, scale);
  // The width in units: 720 by 140 gives 100, and 1440 by 140 gives 200 with trees of the same
  // size.
  float span = static_cast<float>(width) / scale;
  Scatter scatter(20261225);
  // The lower edge of the solid wood. The 6 units below it leave room for the bushes and their
  // shade, so the strip does not end in a straight line.
  float bushes = h - 6;
  // The shade the bushes cast on the meadow, then the wood and the bushes at its edge.
  for (float x = -3; x < span + 3; x += 4.5f)
    pen.Fill(pen.Ellipse(x + scatter.Next(-1, 1), bushes + 2.5f, 4.5f, 2.5f),
             Rgba{0.1f, 0.3f, 0.1f, 0.3f}, pen.L(1.5f));
  pen.Fill(pen.Box(-1, -1, span + 1, bushes), ForestDark);
  TreeCrowns(pen, scatter, span);
  // Bushes begin before the left edge and go on past the right one. Even with the jitter,
  // neighbouring centres are at most about 6.6 apart, less than two of the smallest radii of 3.4,
  // so the hedge has no holes.
  for (float x = -3; x < span + 3; x += 4.5f) {
    float cx = x + scatter.Next(-1, 1);
    float r = scatter.Next(3.4f, 4.6f);
    float cy = bushes - scatter.Next(0, 1.2f);
    pen.Sticker(pen.Circle(cx, cy, r), Rgba::Hex(0x4a9e44), 0.5f);
    pen.Fill(pen.Circle(cx - r * 0.3f, cy - r * 0.35f, r * 0.45f), Rgba::Hex(0x6cc05a, 0.8f));
  }
  return canvas;
}

// Scenes other than these two have no backdrop here, and the empty result leaves the choice to the
// caller.
std::optional<PixelCanvas> BackdropArt::OfScene(std::string_view scene, int width, int height) {
  if (scene == "main") return Battlefield(width, height);
  if (scene == "start") return StartSky(width, height);
  return std::nullopt;
}

}  // namespace zorvik::app
