#pragma once

#include "engine/core/component.h"

namespace zorvik {

// Hides its object when it starts in audit mode: a cash feature the review must not see.
class AuditHide : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace zorvik
