#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

// A dark plate behind a caption that reads over a busy field; it shows only while the
// caption has something to say.
class TextPlate : public engine::Component {
 protected:
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow() {
    auto* plate = Owner()->GetComponent<engine::Image>();
    if (!plate) return;
    bool said = false;
    for (engine::GameObject* child : Owner()->Children())
      if (auto* text = child->GetComponent<engine::Text>())
        said = said || (child->ActiveSelf() && !text->GetText().empty());
    plate->SetEnabled(said);
  }
};

}  // namespace zorvik
