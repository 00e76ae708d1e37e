#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace zorvik {

// The picture of a reward: a diamond in audit mode, a red pocket otherwise.
class AuditImage : public engine::Component {
 public:
  static constexpr const char* AuditSprite = "ui_icon1_zuanshi";
  static constexpr const char* NormalSprite = "ui_icon_hb_1";

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Image> _image;
};

}  // namespace zorvik
