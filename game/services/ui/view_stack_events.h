#pragma once

#include <string>

#include "game/rules/common/linked.h"

namespace zorvik {

// What the view stack tells the host bridge: the view on top changes (the banner and feed
// adverts of the old one close), a button of a view was pressed.
class ViewStackEvents : public Linked<ViewStackEvents> {
 public:
  virtual void OnViewChange() = 0;
  virtual void OnViewButton(const std::string& window, const std::string& button) = 0;

 protected:
  ~ViewStackEvents() = default;
};

}  // namespace zorvik
