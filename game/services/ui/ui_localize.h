#pragma once

#include <string>

#include "engine/core/component.h"

namespace zorvik {

// Fills the label on its object with the localised text of LanguageKey when it starts.
class UILocalize : public engine::Component {
 public:
  std::string LanguageKey;

 protected:
  void Start() override;
};

}  // namespace zorvik
