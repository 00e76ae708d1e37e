#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace zorvik::engine {

// A label. Labels do not catch the pointer unless asked to, so a label on a cell or a button
// leaves the touch to the object below it.
class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  Text() { RaycastTarget = false; }

  int FontSize = 28;
  Alignment Align = Alignment::Center;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  std::string _text;
};

}  // namespace zorvik::engine
