#pragma once

#include "app/art/pen.h"

namespace zorvik::app {

// Small pictures that several painters put into their icons, so a coin or a sparkle looks the
// same on every icon of the game.
namespace motifs {

inline const Rgba Ink = Rgba::Hex(0x2a1d35);
inline const Rgba White = Rgba::Hex(0xffffff);
inline const Rgba Gold = Rgba::Hex(0xffc83d);
inline const Rgba Red = Rgba::Hex(0xe8392f);

// A pen on a 100-unit square centred in the canvas.
Pen SquarePen(PixelCanvas& canvas);
// A pen whose units cover the whole canvas: 100 across, as many down as the shape needs.
Pen WidePen(PixelCanvas& canvas);

// A four-pointed twinkle.
void Sparkle(Pen& pen, float x, float y, float r, Rgba color = White);
// The yuan sign, `size` units tall, centred on (x, y).
void Yen(Pen& pen, float x, float y, float size, Rgba color);
// A gold coin with the yuan sign.
void Coin(Pen& pen, float x, float y, float r);
// The outline of a puzzle piece over the 100-unit square: the phone and money chips.
Shape PuzzlePiece(const Pen& pen);
// A round shaded badge over the 100-unit square.
void Badge(Pen& pen, Rgba color);

}  // namespace motifs
}  // namespace zorvik::app
