/*
 * Lets callers encrypt and decrypt text through one interface, whichever cipher stands behind it.
 */
#pragma once

#include <string>
#include <string_view>

namespace zorvik {

// A reversible string cipher.
class ICryption {
 public:
  virtual ~ICryption() = default;
  virtual std::string ConductEncryption(std::string_view input) const = 0;
  virtual std::string ConductDecrypt(std::string_view input) const = 0;
};

}  // namespace zorvik
