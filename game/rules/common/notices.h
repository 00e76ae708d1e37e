#pragma once

#include <string>

#include "game/rules/common/linked.h"

namespace zorvik {

// A short message over the game (a refusal, a hint): the toast shows it.
class Notices : public Linked<Notices> {
 public:
  virtual void ShowNotice(const std::string& text) = 0;

 protected:
  ~Notices() = default;
};

// Logs the message as "toast:..." and shows it when a toast is linked.
void ShowNotice(const std::string& text);

}  // namespace zorvik
