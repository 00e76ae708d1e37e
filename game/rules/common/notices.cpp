/*
 * Logs each message before showing it, so it is recorded without a toast too.
 */
#include "game/rules/common/notices.h"

#include "engine/log.h"

namespace zorvik {

void ShowNotice(const std::string& text) {
  engine::Log::Info("toast:" + text);
  if (Notices* notices = Notices::Current()) notices->ShowNotice(text);
}

}  // namespace zorvik
