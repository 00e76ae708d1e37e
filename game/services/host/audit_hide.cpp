#include "game/services/host/audit_hide.h"

#include "game/services/host/sdk_manager.h"

namespace zorvik {

void AuditHide::Start() {
  if (SDKManager::Instance() && SDKManager::Instance()->InAudit()) Owner()->SetActive(false);
}

}  // namespace zorvik
