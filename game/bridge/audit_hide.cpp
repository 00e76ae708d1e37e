/*
 * Deactivates the owning object at start when the SDK manager reports an audit.
 */
#include "game/bridge/audit_hide.h"

#include "game/bridge/sdk_manager.h"

namespace zorvik {

void AuditHide::Start() {
  if (SDKManager::Instance() && SDKManager::Instance()->InAudit()) Owner()->SetActive(false);
}

}  // namespace zorvik
