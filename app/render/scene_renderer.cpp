/*
 * Draws the loaded scenes in two passes each frame. Visit walks every object tree from its roots,
 * carrying sorting order, clip, opacity and animation moves in a Context, and the Emit methods
 * work out colours and boxes and record closures instead of drawing. Draw then sorts those
 * commands by order and by the sequence of the walk, and runs them over the scene's backdrop.
 * Textures and text labels are fetched only when a closure runs, so painting happens in
 * back-to-front order. The closures copy what they need from the components, and the screen size
 * has to be set before the walk because Place turns y around with it.
 */
#include "app/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/render/animation_looks.h"
#include "app/render/theme.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace zorvik::app {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

Uint8 Byte(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// The three weights add up to 1, so white stays white when grayed, while pure red becomes 0.299,
// or 76. The colour's own alpha is multiplied by the inherited one.
Rgba8 ToRgba8(const engine::Color& color, float alpha, bool gray) {
  float r = color.r, g = color.g, b = color.b;
  if (gray) r = g = b = 0.299f * r + 0.587f * g + 0.114f * b;
  return {Byte(r), Byte(g), Byte(b), Byte(color.a * alpha)};
}

// The sign of `amount` picks white or black and its size says how far to go: -0.25 goes a quarter
// of the way to black. The target carries the colour's own alpha, so shading leaves the opacity
// alone.
Rgba8 Shade(Rgba8 color, float amount) {
  Rgba8 target = amount > 0 ? Rgba8{255, 255, 255, color.a} : Rgba8{0, 0, 0, color.a};
  return Mix(color, target, std::fabs(amount));
}

// Scales the alpha already there rather than replacing it: 128 with 0.5 gives 64.
Rgba8 WithAlpha(Rgba8 color, float alpha) {
  color.a = Byte(color.a / 255.0f * alpha);
  return color;
}

// An absent clip means no limit, so `b` alone counts. Rectangles that don't meet give an empty
// rectangle, not an absent one, which would lift the clipping altogether; Emit drops commands with
// an empty clip.
std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect result{};
  if (!SDL_IntersectRect(&*a, &b, &result)) return SDL_Rect{0, 0, 0, 0};
  return result;
}

// The small tolerance accepts colours that are white but for rounding. EmitImage takes such a
// colour as "not tinted" and puts the theme's button colour in its place.
bool IsWhite(const engine::Color& color) {
  return color.r > 0.99f && color.g > 0.99f && color.b > 0.99f;
}

// Builds the path from the object upwards, putting each parent's name in front, as in
// "Page/Panel/Icon". The scene's name is not part of it.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.Name();
  for (const engine::GameObject* up = object.Parent(); up; up = up->Parent())
    path = up->Name() + "/" + path;
  return path;
}

// Whether the object draws over its parent; a button's label counts before its text is set.
bool DrawsSomething(const engine::GameObject& object, bool label) {
  // An inactive object hides its whole subtree, so the children need no look either.
  if (!object.ActiveSelf()) return false;
  for (const auto& component : object.Components()) {
    if (component->IsDestroyed() || !component->Enabled()) continue;
    if (auto* text = dynamic_cast<const engine::Text*>(component.get()))
      if (label || !text->GetText().empty()) return true;
    if (dynamic_cast<const engine::Image*>(component.get()) ||
        dynamic_cast<const engine::SkeletonGraphic*>(component.get()))
      return true;
  }
  // A list's content holds its entries one level further down.
  for (const engine::GameObject* child : object.Children())
    if (DrawsSomething(*child, label)) return true;
  return false;
}

// An image without a sprite that is a shape of the layout rather than a missing picture.
bool IsPanel(const engine::Image& image, const Box& box, int screenWidth, int screenHeight) {
  // The owner is used without a check, so the image must be attached to an object.
  const engine::GameObject& object = *image.Owner();
  // A shade over the screen, or the backdrop of a page as large as the screen.
  if (box.w >= screenWidth * 0.75f && box.h >= screenHeight * 0.75f) return true;
  // A partly filled image works as a gauge, so it counts as a shape whatever its size.
  if (image.Type == engine::Image::ImageType::Filled) return true;
  const engine::GameObject* parent = object.Parent();
  if (object.GetComponent<engine::Slider>() || object.GetComponent<engine::ScrollRect>() ||
      (parent && parent->GetComponent<engine::Slider>()))
    return true;
  // These are the object's own layout units, not the box's pixels, so the limits below don't shift
  // with the window size. An 18 by 54 bar passes as thin, an 18 by 50 one does not.
  float shorter = std::min(object.Size.x, object.Size.y);
  float longer = std::max(object.Size.x, object.Size.y);
  // A line or a thin bar, also when a gauge has shrunk it to a stub.
  if (shorter <= 12 || (shorter <= 18 && longer >= shorter * 3)) return true;
  // On a button, even an empty text counts as a label, so a button whose caption is filled in
  // later is not noted as lacking a picture.
  bool button = object.GetComponent<engine::Button>() != nullptr;
  for (const engine::GameObject* child : object.Children())
    if (DrawsSomething(*child, button)) return true;
  return false;
}

// The button whose picture this image is, if any.
const engine::Button* ButtonOf(const engine::Image& image) {
  // Only a button on the image's own object counts; an icon placed below a button keeps its own
  // colour and gets no button face.
  const engine::GameObject* owner = image.Owner();
  if (!owner) return nullptr;
  if (auto* button = owner->GetComponent<engine::Button>()) return button;
  return nullptr;
}
}  // namespace

// `text` may be null: the scenes are then drawn without their texts, as Draw and EmitText check
// for it.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextRenderer* text,
                             double paintBudgetMilliseconds)
    : _renderer(renderer),
      _painter(renderer),
      _textures(renderer, paintBudgetMilliseconds),
      _text(text) {}

// The frame's budgets, screen size and command list must be reset before the walk, since Place,
// NoteArt and Emit read or add to them.
void SceneRenderer::Draw(engine::Engine& engine) {
  _textures.BeginFrame();
  if (_text) _text->BeginFrame();
  _screenWidth = engine.ScreenWidth;
  _screenHeight = engine.ScreenHeight;
  _commands.clear();
  _nextIndex = 0;
  // Each root starts from a fresh Context, so nothing of one tree's clip, opacity or order reaches
  // the next.
  for (engine::Scene* scene : engine.Scenes().Loaded())
    for (engine::GameObject* root : scene->RootObjects()) Visit(root, Context{});
  // The index settles equal orders, so within one order a parent lies under its children and
  // earlier siblings under later ones.
  std::stable_sort(_commands.begin(), _commands.end(), [](const Command& a, const Command& b) {
    return a.order != b.order ? a.order < b.order : a.index < b.index;
  });

  // A clip left on the painter would also cut the backdrop, which is drawn before the first
  // command sets its own.
  _painter.SetClip(std::nullopt);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, Theme::Backdrop.r, Theme::Backdrop.g, Theme::Backdrop.b, 255);
  SDL_RenderClear(_renderer);
  DrawBackdrop(engine.Scenes().Active().Name());
  for (const Command& command : _commands) {
    // Each command sets its clip anew, even to none, because after sorting its neighbour may come
    // from another scroll area.
    _painter.SetClip(command.clip);
    command.draw();
  }
  _painter.SetClip(std::nullopt);
  // Releases what the closures captured as soon as the frame is drawn.
  _commands.clear();
  if (_text) _text->EndFrame();
}

void SceneRenderer::DrawBackdrop(const std::string& scene) {
  SDL_Texture* backdrop = _textures.Backdrop(scene);
  if (!backdrop || _screenHeight <= 0) return;
  // Fitted to the height like the canvas; wider windows get mirrored copies at the sides.
  Box box;
  box.h = static_cast<float>(_screenHeight);
  box.w = box.h * ArtTextures::BackdropWidth / ArtTextures::BackdropHeight;
  box.cy = box.h / 2;
  // Copies needed on each side of the middle one. At 1280 by 720 a copy is 405 wide, (1280 / 405 -
  // 1) / 2 is about 1.08, and rounding up gives 2, so five copies cover the width. A window
  // narrower than one copy gives 0, and the single copy is cut at both sides.
  int copies = static_cast<int>(std::ceil((_screenWidth / box.w - 1) / 2));
  for (int i = -copies; i <= copies; ++i) {
    Box copy = box;
    copy.cx = _screenWidth / 2.0f + i * box.w;
    // Mirroring every second copy makes equal edges meet at the seams. The test is against 0
    // rather than 1 because -1 % 2 is -1 in C++.
    copy.flipX = i % 2 != 0;
    _painter.Image(backdrop, copy, Rgba8{});
  }
}

// Commands inside an empty clip are dropped here, so scrolled-out areas cost nothing later. The
// others take the next index, which keeps the order of the walk through the sort.
void SceneRenderer::Emit(const Context& context, std::function<void()> draw) {
  if (context.clip && (context.clip->w <= 0 || context.clip->h <= 0)) return;
  _commands.push_back({context.order, _nextIndex++, context.clip, std::move(draw)});
}

// Converts an object's place from the engine's y-up screen to the window's y-down pixels. The sign
// of the scale goes into the flip flags, so width and height are scaled by its size alone.
Box SceneRenderer::Place(const engine::GameObject& object, const Context& context) const {
  engine::Vec3 position = object.Position();
  engine::Vec3 scale = object.LossyScale();
  Box box;
  box.cx = position.x;
  // With a screen 720 high, a y of 100 above the bottom becomes 620 below the top. Turning the
  // axis around also reverses the sense of rotation, hence the minus at the angle.
  box.cy = static_cast<float>(_screenHeight) - position.y;
  box.w = object.Size.x * std::fabs(scale.x);
  box.h = object.Size.y * std::fabs(scale.y);
  box.angle = -engine::RectUtility::WorldRotation(object);
  box.flipX = scale.x < 0;
  box.flipY = scale.y < 0;
  for (auto it = context.modifiers.rbegin(); it != context.modifiers.rend(); ++it) {
    // Each move scales the distance from its pivot, turns it, then adds the offset. With pivot
    // (100, 100), scale 2 and angle 90, a centre at (110, 100) has dx 20 and dy 0 and lands on
    // (100, 120): clockwise, as y points down.
    float dx = (box.cx - it->pivot.x) * it->scale;
    float dy = (box.cy - it->pivot.y) * it->scale;
    float radians = it->angle * Pi / 180;
    float c = std::cos(radians);
    float s = std::sin(radians);
    box.cx = it->pivot.x + dx * c - dy * s + it->offset.x;
    box.cy = it->pivot.y + dx * s + dy * c + it->offset.y;
    box.w *= it->scale;
    box.h *= it->scale;
    box.angle += it->angle;
  }
  return box;
}

// `context` is taken by value, so what an object changes in it reaches its own subtree but not its
// siblings. An inactive or destroyed object ends the walk there, children included.
void SceneRenderer::Visit(engine::GameObject* object, Context context) {
  if (!object || object->IsDestroyed() || !object->ActiveSelf()) return;
  // An enabled canvas replaces the inherited order instead of adding to it, so a nested canvas can
  // rise above or sink below everything around it.
  if (auto* canvas = object->GetComponent<engine::Canvas>(); canvas && canvas->Enabled())
    context.order = canvas->SortingOrder;
  float unit = std::fabs(object->LossyScale().y);

  AnimationLook look;
  if (auto* animator = object->GetComponent<engine::Animator>())
    look = AnimationLook::Of(*animator);
  if (!look.IsIdentity()) {
    // The pivot is the object's centre before its own move is added, so that it scales and turns
    // about itself.
    Box pivot = Place(*object, context);
    Modifier modifier;
    modifier.pivot = {pivot.cx, pivot.cy};
    modifier.scale = look.Scale;
    // Looks are given with y up and counter-clockwise turns; the signs change here for the window.
    // `unit` turns the offset's canvas units into pixels.
    modifier.angle = -look.Rotation;
    modifier.offset = {look.OffsetX * unit, -look.OffsetY * unit};
    context.modifiers.push_back(modifier);
    context.alpha *= look.Alpha;
  }
  // Placed again, now with the object's own animation among the modifiers.
  Box box = Place(*object, context);
  float alpha = context.alpha;

  bool drewGraphic = false;
  for (auto& component : object->Components()) {
    if (component->IsDestroyed() || !component->Enabled()) continue;
    if (auto* image = dynamic_cast<engine::Image*>(component.get())) {
      EmitImage(*image, box, alpha, context);
      drewGraphic = true;
    } else if (auto* text = dynamic_cast<engine::Text*>(component.get())) {
      EmitText(*text, box, alpha, unit, context);
      drewGraphic = true;
    } else if (auto* skeleton = dynamic_cast<engine::SkeletonGraphic*>(component.get())) {
      EmitSkeleton(*skeleton, box, alpha, unit, context);
      drewGraphic = true;
    }
  }
  // Sliders and toggles without an enabled graphic of their own would be invisible, so they get a
  // plain drawn form.
  if (!drewGraphic) {
    if (auto* slider = object->GetComponent<engine::Slider>(); slider && slider->Enabled())
      EmitBareSlider(*slider, box, alpha, unit, context);
    else if (auto* toggle = object->GetComponent<engine::Toggle>(); toggle && toggle->Enabled())
      EmitBareToggle(*toggle, box, alpha, unit, context);
  }

  // A scroll area clips its children only: its own background and the effects emitted below keep
  // the outer clip.
  Context inner = context;
  if (auto* scroll = object->GetComponent<engine::ScrollRect>(); scroll && scroll->Enabled())
    inner.clip = Intersect(context.clip, box.Bounds());
  for (engine::GameObject* child : object->Children()) Visit(child, inner);

  // Effects draw over the object's own children.
  if (auto* effect = object->GetComponent<engine::ParticleEffect>(); effect && effect->IsPlaying())
    EmitParticles(*effect, box, alpha, unit, context);
  if (look.Flash == AnimationLook::Burst::Merge) EmitMergeFlash(box, look.FlashTime, unit, context);
}

void SceneRenderer::EmitImage(const engine::Image& image, const Box& objectBox, float alpha,
                              const Context& context) {
  engine::SpritePtr sprite = image.GetSprite();
  Box box = objectBox;
  // An image left without any size shows its sprite at the sprite's own size.
  if (box.w == 0 && box.h == 0 && sprite) {
    float unit = std::fabs(image.Owner()->LossyScale().y);
    box.w = sprite->Size.x * unit;
    box.h = sprite->Size.y * unit;
  }
  if (box.w <= 0 || box.h <= 0) return;
  bool gray = image.IsGray();
  // A sprite gets its gray from a gray texture, so only an image without one has its tint grayed
  // here.
  Rgba8 tint = ToRgba8(image.GetColor(), alpha, gray && !sprite);
  if (tint.a == 0) return;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  // A fill of 0.25 shows the left quarter of a wide picture, or the part from v 0.75 to 1 of
  // another. Box and texture are cropped by the same fractions, so the picture is cut rather than
  // squeezed.
  if (image.Type == engine::Image::ImageType::Filled) {
    float fill = std::clamp(image.FillAmount(), 0.0f, 1.0f);
    if (fill <= 0) return;
    // Wide pictures fill from the left, the others from the bottom like a tank.
    if (box.w >= box.h * 1.5f)
      u1 = fill;
    else
      v0 = 1 - fill;
  }
  NoteArt(image, box);
  // A slider's fill shows the slider's value whatever size it was left at: empty at zero.
  if (const engine::GameObject* parent = image.Owner()->Parent()) {
    auto* slider = parent->GetComponent<engine::Slider>();
    if (slider && slider->Enabled() && slider->FillRect.Get() == image.Owner()) {
      float value = std::clamp(slider->NormalizedValue(), 0.0f, 1.0f);
      if (value <= 0) return;
      // The length comes from the slider's own box and its value, while the thickness stays that
      // of the fill.
      box = Place(*parent, context).Part(0, 0, value, 1);
      box.h = objectBox.h;
    }
  }
  Box part = box.Part(u0, v0, u1, v1);
  if (sprite) {
    Emit(context, [this, sprite, gray, part, tint, u0, v0, u1, v1] {
      _painter.Image(_textures.Sprite(*sprite, gray), part, tint, u0, v0, u1, v1);
    });
    return;
  }
  const engine::Button* button = ButtonOf(image);
  // A button without a target graphic counts the image on its own object as its face; with one
  // set, only that image gets the button look.
  bool isButton = button && (!button->TargetGraphic || button->TargetGraphic.Get() == &image);
  bool pressed = isButton && button->IsPressed();
  if (isButton && IsWhite(image.GetColor())) {
    Rgba8 theme = Theme::Button;
    if (gray) {
      // The theme colour replaces the tint grayed earlier, so it has to be grayed again with the
      // same weights.
      Uint8 y = static_cast<Uint8>(0.299f * theme.r + 0.587f * theme.g + 0.114f * theme.b);
      theme = {y, y, y, theme.a};
    }
    tint = WithAlpha(theme, tint.a / 255.0f);
  }
  if (isButton && !button->Interactable) tint = Shade(tint, -0.25f);
  float unit = std::fabs(image.Owner()->LossyScale().y);
  Emit(context, [this, part, tint, unit, isButton, pressed] {
    DrawPanel(part, tint, unit, isButton, pressed);
  });
}

// Notes the path of an image whose sprite has no picture of its own, or which has no sprite and
// doesn't pass for a layout shape. It is called for every drawn image in every frame, so the same
// path is inserted again and again.
void SceneRenderer::NoteArt(const engine::Image& image, const Box& box) {
  engine::SpritePtr sprite = image.GetSprite();
  bool withoutArt = sprite ? !ArtLibrary::HasOwnArt(sprite->Name)
                           : !IsPanel(image, box, _screenWidth, _screenHeight);
  if (withoutArt) _withoutArt.insert(PathOf(*image.Owner()));
}

void SceneRenderer::DrawPanel(const Box& box, Rgba8 color, float unit, bool button, bool pressed) {
  bool fullScreen = box.w >= _screenWidth * 0.9f && box.h >= _screenHeight * 0.9f;
  float shorter = std::min(box.w, box.h);
  // At unit 1 a 200 by 60 panel gets a radius of 13.2; the cap of 22 units takes over once the
  // shorter side exceeds 100. A full-screen panel stays square so that nothing shows through at
  // the corners.
  float radius = fullScreen ? 0 : std::min(shorter * 0.22f, 22 * unit);
  // Thin bars end round and small marks (the red points on buttons) are dots.
  if (!fullScreen && (shorter <= 18 * unit || std::max(box.w, box.h) <= 32 * unit))
    radius = shorter / 2;
  bool opaque = color.a >= 230;
  int r = static_cast<int>(std::lround(radius));
  SDL_Texture* round = _textures.RoundTexture(r, 0);
  int corner = ArtTextures::Corner(r, 0);
  // Two corners and the two plain pixels between them, matching how RoundTexture lays out its
  // texture.
  int size = corner * 2 + 2;
  auto drawRound = [&](const Box& b, Rgba8 top, Rgba8 bottom) {
    // The texture's shape sits one pixel inside its edge.
    _painter.NineSlice(round, corner, size, static_cast<float>(corner), b.Grown(1), top, bottom);
  };

  // The shadow is painted before the panel and only for nearly opaque ones, because it would show
  // through a translucent face. Small panels go without.
  if (opaque && !fullScreen && shorter >= 40 * unit) {
    int blur = std::max(2, static_cast<int>(6 * unit));
    SDL_Texture* soft = _textures.RoundTexture(r, blur);
    int softCorner = ArtTextures::Corner(r, blur);
    Box shadow = box.Grown(static_cast<float>(blur) + 1);
    // y points down, so the shadow falls below the panel.
    shadow.cy += 4 * unit;
    Rgba8 shade{20, 16, 40, static_cast<Uint8>(button ? 90 : 70)};
    _painter.NineSlice(soft, softCorner, softCorner * 2 + 2, static_cast<float>(softCorner), shadow,
                       shade, shade);
  }
  if (fullScreen && !button) {
    _painter.Fill(box, Shade(color, 0.04f), Shade(color, -0.08f));
    return;
  }
  if (!button) {
    if (opaque || color.a >= 128)
      drawRound(box, Shade(color, 0.07f), Shade(color, -0.1f));
    else
      drawRound(box, color, color);
    return;
  }
  // A button: a darker base, the face above it and a gloss on the face.
  float lip = std::max(2.0f, box.h * 0.09f);
  float sink = pressed ? lip * 0.6f : 0;
  drawRound(box, Shade(color, -0.3f), Shade(color, -0.4f));
  Box face = box.Part(0, 0, 1, 1 - lip / box.h);
  face.cy += sink;
  drawRound(face, Shade(color, 0.18f), Shade(color, -0.05f));
  Box gloss = face.Part(0.06f, 0.08f, 0.94f, 0.5f);
  float glossCorner = std::max(0.0f, radius - 2);
  int g = static_cast<int>(std::lround(glossCorner));
  SDL_Texture* glossTexture = _textures.RoundTexture(g, 0);
  int glossTextureCorner = ArtTextures::Corner(g, 0);
  _painter.NineSlice(glossTexture, glossTextureCorner, glossTextureCorner * 2 + 2,
                     static_cast<float>(glossTextureCorner), gloss, Rgba8{255, 255, 255, 120},
                     Rgba8{255, 255, 255, 18});
}

void SceneRenderer::EmitText(const engine::Text& text, const Box& box, float alpha, float unit,
                             const Context& context) {
  if (!_text || text.GetText().empty()) return;
  // Pixels per layout unit, taken from the box so that the font also follows the animations: a
  // width of 200 shown 300 wide makes size 24 into 36. A text without a width falls back on the
  // object's scale.
  float scale = box.w > 0 && text.Owner()->Size.x > 0 ? box.w / (text.Owner()->Size.x) : unit;
  int pixelSize = std::max(6, static_cast<int>(std::lround(text.FontSize * scale)));
  Rgba8 color = ToRgba8(text.GetColor(), alpha, text.IsGray());
  if (color.a == 0) return;
  float luminance = (0.299f * color.r + 0.587f * color.g + 0.114f * color.b) / 255;
  // Light texts would be lost on light ground, so they alone get the rim.
  bool outline = luminance > 0.6f;
  std::string content = text.GetText();
  engine::Text::Alignment alignment = text.Align;
  Emit(context, [this, content, pixelSize, box, alignment, outline, color] {
    const TextRenderer::Label* label =
        _text->Get(content, pixelSize, static_cast<int>(box.w), static_cast<int>(box.h), alignment);
    if (!label) return;
    // Shift of the label's centre from the box's centre. A left-aligned label 120 wide in a box of
    // 200 gives -40, so its centre is 60 from the left edge and the label starts exactly there.
    // Going through Corner keeps this right for a turned box.
    float offset = 0;
    if (box.w > 0 && alignment == engine::Text::Alignment::Left)
      offset = (label->width - box.w) / 2;
    if (box.w > 0 && alignment == engine::Text::Alignment::Right)
      offset = (box.w - label->width) / 2;
    Box at = box;
    if (box.w > 0) {
      SDL_FPoint centre = box.Corner(0.5f + offset / box.w, 0.5f);
      at.cx = centre.x;
      at.cy = centre.y;
    }
    at.w = static_cast<float>(label->width);
    at.h = static_cast<float>(label->height);
    // Writing must stay readable, so a mirrored object doesn't mirror its text.
    at.flipX = at.flipY = false;
    if (outline) {
      // Light texts get a dark rim: the label drawn dark around itself, then on top.
      Rgba8 ink = WithAlpha(Theme::TextOutline, color.a / 255.0f);
      float width = static_cast<float>(TextRenderer::OutlineWidth(label->pixelSize));
      for (int i = 0; i < 8; ++i) {
        float angle = i * Pi / 4;
        Box rim = at;
        rim.cx += std::cos(angle) * width;
        rim.cy += std::sin(angle) * width;
        _painter.Image(label->fill, rim, ink);
      }
    }
    _painter.Image(label->fill, at, color);
  });
}

void SceneRenderer::EmitSkeleton(engine::SkeletonGraphic& skeleton, const Box& objectBox,
                                 float alpha, float unit, const Context& context) {
  auto data = skeleton.SkeletonDataAsset;
  if (!data || data->Size.x <= 0 || data->Size.y <= 0) return;
  Box box = objectBox;
  if (skeleton.Owner()->Size.x <= 0 || skeleton.Owner()->Size.y <= 0) {
    box.w = data->Size.x * unit;
    box.h = data->Size.y * unit;
    // The animations above scale the skeleton's own size as they scale every box.
    for (const Modifier& modifier : context.modifiers) {
      box.w *= modifier.scale;
      box.h *= modifier.scale;
    }
  }
  // Without a running track the skeleton stands still on the first frame.
  std::string animation = "stand";
  int frame = 0;
  if (engine::TrackEntry* track = skeleton.GetAnimationState().GetCurrent(0)) {
    animation = track->AnimationName;
    int frames = ArtLibrary::FrameCount(animation);
    // With 8 frames, a loop at 2.5 times its duration keeps 0.5 and shows frame 4. A one-shot
    // stops just short of 1, so it rests on frame 7 instead of running to 8. An animation without
    // duration counts as finished: a one-shot shows its last frame, a loop its first. The clamp
    // needs a frame count of at least 1.
    float progress = track->Duration > 0 ? track->TrackTime / track->Duration : 1;
    if (track->Loop)
      progress -= std::floor(progress);
    else
      progress = std::min(progress, 0.999f);
    frame = std::clamp(static_cast<int>(progress * frames), 0, frames - 1);
  }
  Rgba8 tint = ToRgba8(skeleton.GetColor(), alpha, false);
  bool gray = skeleton.IsGray();
  std::string name = data->Name;
  // The frame is asked for at the skeleton's own size and stretched over the box, so a scaling
  // animation doesn't ask for a new size each frame.
  int width = static_cast<int>(data->Size.x);
  int height = static_cast<int>(data->Size.y);
  Emit(context, [this, name, animation, frame, width, height, gray, box, tint] {
    _painter.Image(_textures.SkeletonFrame(name, animation, frame, width, height, gray), box, tint);
  });
}

// Everything follows from `time` (0 to 1) and the piece's number, with no random draw, so each
// piece keeps a steady path from frame to frame.
void SceneRenderer::DrawSparks(const Box& box, float time, float unit, float alpha, int count,
                               bool coins) {
  float reach = std::max({box.w, box.h, 60 * unit}) * 0.6f;
  // Fast at first, then slowing: halfway through the time the pieces have covered 0.75 of the way.
  float eased = 1 - (1 - time) * (1 - time);
  float fade = 1 - time;
  SDL_Texture* ring = _textures.Effect(ArtLibrary::Effect::Ring);
  Box ringBox = box;
  ringBox.w = ringBox.h = reach * 2 * eased;
  _painter.Image(ring, ringBox, WithAlpha(Theme::Spark, alpha * fade * 0.7f));
  SDL_Texture* spark = _textures.Effect(ArtLibrary::Effect::Spark);
  SDL_Texture* coin = _textures.Effect(ArtLibrary::Effect::Coin);
  for (int i = 0; i < count; ++i) {
    // Even spacing plus 17 degrees more per piece breaks up the regular star: 12 pieces stand 47
    // degrees apart in sequence.
    float angle = (i * 360.0f / count + 17 * i) * Pi / 180;
    // (i * 7) % 5 runs 0, 2, 4, 1, 3, so neighbouring pieces end at different distances between
    // 0.7 and 1.0 of the reach.
    float distance = reach * eased * (0.7f + 0.3f * ((i * 7) % 5) / 4.0f);
    Box piece = box;
    piece.cx += std::cos(angle) * distance;
    // The squared time lets pieces of a coin burst drop faster and faster, like falling things.
    piece.cy += std::sin(angle) * distance + (coins ? 30 * unit * time * time : 0);
    float size = (coins && i % 2 ? 26 : 22) * unit * (1 - 0.5f * time);
    piece.w = piece.h = size;
    piece.angle = time * 180 + i * 40;
    bool isCoin = coins && i % 2 == 1;
    _painter.Image(
        isCoin ? coin : spark, piece,
        isCoin ? WithAlpha(Rgba8{}, alpha * fade) : WithAlpha(Theme::Spark, alpha * fade));
  }
}

void SceneRenderer::EmitParticles(const engine::ParticleEffect& effect, const Box& box, float alpha,
                                  float unit, const Context& context) {
  // The floor keeps the division below from failing on an effect without a duration.
  float duration = std::max(effect.Duration, 0.01f);
  float time = effect.Time() / duration;
  // A looping effect is a glow on the object whose strength swings between 0.5 and 0.9 once per
  // duration.
  if (effect.Loop) {
    float cycle = time - std::floor(time);
    Emit(context, [this, box, unit, alpha, cycle] {
      SDL_Texture* glow = _textures.Effect(ArtLibrary::Effect::Glow);
      Box trail = box;
      if (trail.w <= 0 || trail.h <= 0) trail.w = trail.h = 30 * unit;
      _painter.Image(glow, trail,
                     WithAlpha(Theme::Trail, alpha * (0.7f + 0.2f * std::sin(cycle * 2 * Pi))));
    });
    return;
  }
  // Short bursts are hits; longer ones celebrate and throw coins.
  bool celebrate = effect.Duration >= 0.5f;
  Emit(context, [this, box, time, unit, alpha, celebrate] {
    // Once the time passes the duration it is held at 1, where the sparks have faded to nothing.
    DrawSparks(box, std::clamp(time, 0.0f, 1.0f), unit, alpha, celebrate ? 12 : 6, celebrate);
  });
}

void SceneRenderer::EmitMergeFlash(const Box& box, float time, float unit, const Context& context) {
  float alpha = context.alpha;
  Emit(context, [this, box, time, unit, alpha] {
    SDL_Texture* glow = _textures.Effect(ArtLibrary::Effect::Glow);
    Box flash = box;
    // The glow grows from 0.8 to 1.4 times the longer side, while the sine lets it start and end
    // invisible and peak halfway.
    flash.w = flash.h = std::max(box.w, box.h) * (0.8f + 0.6f * time);
    _painter.Image(glow, flash, WithAlpha(Rgba8{255, 244, 200, 255}, alpha * std::sin(Pi * time)));
    DrawSparks(box, time, unit, alpha, 8, false);
  });
}

void SceneRenderer::EmitBareSlider(const engine::Slider& slider, const Box& box, float alpha,
                                   float unit, const Context& context) {
  if (box.w <= 0 || box.h <= 0) return;
  float value = slider.NormalizedValue();
  // A fill with a graphic of its own is drawn by the walk when it reaches that object, so painting
  // one here would double it.
  bool fillHasGraphic = slider.FillRect && slider.FillRect->GetComponent<engine::Graphic>();
  Emit(context, [this, box, alpha, unit, value, fillHasGraphic] {
    DrawPanel(box, WithAlpha(Theme::Track, alpha), unit, false, false);
    if (!fillHasGraphic && value > 0)
      DrawPanel(box.Part(0, 0, std::clamp(value, 0.0f, 1.0f), 1), WithAlpha(Theme::Fill, alpha),
                unit, false, false);
  });
}

void SceneRenderer::EmitBareToggle(const engine::Toggle& toggle, const Box& box, float alpha,
                                   float unit, const Context& context) {
  if (box.w <= 0 || box.h <= 0) return;
  bool on = toggle.IsOn();
  Emit(context, [this, box, alpha, unit, on] {
    Box track = box;
    // Half the width at most, so the track, 1.9 times as long as it is high, stays inside the box:
    // 100 by 40 gives a track of 76 by 40.
    track.h = std::min(box.h, box.w * 0.5f);
    track.w = track.h * 1.9f;
    DrawPanel(track, WithAlpha(on ? Theme::Fill : Theme::ToggleOff, alpha), unit, false, false);
    // The knob takes the right half when on and the left when off, drawn in by 8% of the height,
    // then made as wide as it is high.
    Box knob = track.Part(on ? 0.5f : 0.0f, 0, on ? 1.0f : 0.5f, 1).Grown(-track.h * 0.08f);
    knob.w = knob.h;
    DrawPanel(knob, WithAlpha(Theme::Knob, alpha), unit, false, false);
  });
}

}  // namespace zorvik::app
