#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/rules/cashout/red_pocket_record.h"

namespace zorvik {

// One line of the money record list.
class RedRecordItem : public engine::Component {
 public:
  engine::Ref<engine::Text> Type;
  engine::Ref<engine::Text> Time;
  engine::Ref<engine::Text> Money;

  void BindValue(const RedPocketRecord& record);
};

}  // namespace zorvik
