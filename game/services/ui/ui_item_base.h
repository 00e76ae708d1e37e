#pragma once

#include "engine/core/component.h"

namespace zorvik {

// Base of the entries of a view's lists; like a view, it reports its button presses to the
// host under its own object's name.
class UIItemBase : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace zorvik
