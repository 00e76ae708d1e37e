#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace zorvik {

// A line that says the list is empty, shown while the list's content holds no entry.
class EmptyListNote : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> Note;

 protected:
  void LateUpdate() override {
    engine::GameObject* content = Content.Get();
    engine::GameObject* note = Note.Get();
    if (!content || !note) return;
    bool empty = true;
    for (engine::GameObject* entry : content->Children()) empty = empty && !entry->ActiveSelf();
    note->SetActive(empty);
  }
};

}  // namespace zorvik
