#include "game/services/host/audit_image.h"

#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"

namespace zorvik {

void AuditImage::Awake() {
  _image = Owner()->GetComponent<engine::Image>();
}

void AuditImage::Start() {
  auto* atlases = AtlasManager::Instance();
  if (!_image || !atlases) return;
  bool inAudit = SDKManager::Instance() && SDKManager::Instance()->InAudit();
  _image->SetSprite(atlases->GetSprite(inAudit ? AuditSprite : NormalSprite));
  _image->SetNativeSize();
}

}  // namespace zorvik
