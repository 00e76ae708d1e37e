#pragma once

#include <string>

#include "engine/json.h"

namespace zorvik {

// Why a game-server call failed: the server's refusal, or the client's own transport failure.
struct NetError {
  int errorCode = 0;
  std::string errorMsg;
  int action = 0;
  ZORVIK_FIELDS(errorCode, errorMsg, action)
};

}  // namespace zorvik
