/*
 * Polls the HTTP client from whichever pump updates first while there is no leader, and gives up
 * the lead when that pump is disabled or destroyed.
 */
#include "engine/http/http_pump.h"

#include "engine/core/object.h"
#include "engine/http/http_client.h"

namespace zorvik::engine {

namespace {
const HttpPump* g_leader = nullptr;
}  // namespace

HttpPump* HttpPump::EnsureOn(GameObject* object) {
  if (!object) return nullptr;
  if (auto* pump = object->GetComponent<HttpPump>()) return pump;
  return object->AddComponent<HttpPump>();
}

void HttpPump::Update() {
  if (!g_leader) g_leader = this;
  if (g_leader == this) HttpClient::Poll();
}

void HttpPump::OnDisable() {
  if (g_leader == this) g_leader = nullptr;
}

void HttpPump::OnDestroy() {
  // Without this, g_leader could keep a dead pump's address and block the others from polling.
  if (g_leader == this) g_leader = nullptr;
}

}  // namespace zorvik::engine
