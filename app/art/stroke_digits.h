#pragma once

#include <string_view>

#include "app/art/pen.h"

namespace zorvik::app {

// Numbers drawn with round strokes, so the art needs no font: the level badges of the heroes.
class StrokeDigits {
 public:
  // Draws `digits` (0-9 only) centred on (x, y) with the given height in pen units; the text
  // gets a dark outline so it reads on any colour.
  static void Draw(Pen& pen, std::string_view digits, float x, float y, float height, Rgba color,
                   Rgba outline);
  static float Width(std::string_view digits, float height);
};

}  // namespace zorvik::app
