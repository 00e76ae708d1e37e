#pragma once

#include "game/rules/records/i_cryption.h"

namespace zorvik {

// Leaves text as it is: for channels that are not encrypted.
class NoCryption : public ICryption {
 public:
  std::string ConductEncryption(std::string_view input) const override {
    return std::string(input);
  }
  std::string ConductDecrypt(std::string_view input) const override { return std::string(input); }
};

}  // namespace zorvik
