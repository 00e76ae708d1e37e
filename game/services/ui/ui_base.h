#pragma once

#include "engine/core/component.h"
#include "game/services/ui/ui_args.h"

namespace zorvik {

// Base of every full-screen view. The view stack calls Init once at start-up, then OnEnter and
// OnAfterShow each time the view is shown; a view rebuilds its display in OnEnter, because it
// is entered again whenever a pop-up opened from it closes.
class UIBase : public engine::Component {
 public:
  virtual void Init() {}
  virtual void OnEnter(const UIArgs& obj) { (void)obj; }
  virtual void OnAfterShow() {}
  virtual void OnClose() {}
  virtual void OnShowCloseBtn() {}

 protected:
  // Reports every button press of the view to the host. Views that override it call it first.
  void Awake() override;
};

}  // namespace zorvik
