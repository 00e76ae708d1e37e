#include "game/bridge/toast.h"

#include "engine/log.h"

namespace zorvik {

void ShowToast(const std::string& text) {
  engine::Log::Info("toast:" + text);
}

}  // namespace zorvik
