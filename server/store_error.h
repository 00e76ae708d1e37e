#pragma once

#include <stdexcept>

namespace zorvik::server {

// Any failure of the store; request handlers turn it into a server-error answer.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorvik::server
