#pragma once

#include <string>

#include "game/rules/common/linked.h"
#include "game/rules/records/e_get_money_type.h"

namespace zorvik {

// The pop-ups the economy opens by itself (a boss red pocket, a stage's red pocket); the view
// stack answers.
class PopUps : public Linked<PopUps> {
 public:
  virtual bool AnyViewOpen() const = 0;
  virtual void ShowPopUp(const std::string& viewName) = 0;
  virtual void ShowMoneyPopUp(const std::string& viewName, int amount, EGetMoneyType type) = 0;

 protected:
  ~PopUps() = default;
};

}  // namespace zorvik
