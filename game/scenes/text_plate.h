#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

// A dark plate behind a caption that reads over a busy field; it shows only while the
// caption has something to say.
class TextPlate : public engine::Component {
 public:
  engine::Ref<engine::Text> Caption;

 protected:
  void OnEnable() override { Follow(); }
  void LateUpdate() override { Follow(); }

 private:
  void Follow() {
    auto* plate = Owner()->GetComponent<engine::Image>();
    engine::Text* caption = Caption.Get();
    if (plate)
      plate->SetEnabled(caption && caption->Owner()->ActiveSelf() && !caption->GetText().empty());
  }
};

}  // namespace zorvik
