#include "server/session_registry.h"

#include <mutex>

#include "engine/crypto.h"

namespace zorvik::server {

namespace {

constexpr size_t kTokenLength = 32;
// The client uses the key text itself as an AES-128 key, so it is 16 characters long.
constexpr size_t kSignKeyLength = 16;
constexpr int64_t kSweepEveryMs = 60 * 1000;

}  // namespace

SessionRecord SessionRegistry::Open(int64_t playerId, int64_t nowMs) {
  DropExpired(nowMs);
  SessionRecord session{engine::crypto::RandomHex(kTokenLength), playerId,
                        engine::crypto::RandomHex(kSignKeyLength), nowMs};
  _store.AddSession(session);
  std::unique_lock lock(_mutex);
  _sessions.emplace(session.Token, session);
  return session;
}

std::optional<SessionRecord> SessionRegistry::Find(std::string_view token, int64_t nowMs) {
  if (token.empty()) return std::nullopt;
  std::optional<SessionRecord> session;
  {
    std::shared_lock lock(_mutex);
    auto found = _sessions.find(std::string(token));
    if (found != _sessions.end()) session = found->second;
  }
  if (!session) {
    session = _store.FindSession(token);
    if (!session) return std::nullopt;
    std::unique_lock lock(_mutex);
    _sessions.emplace(session->Token, *session);
  }
  if (nowMs - session->CreatedMs >= _lifetimeMs) return std::nullopt;
  return session;
}

void SessionRegistry::DropExpired(int64_t nowMs) {
  {
    std::unique_lock lock(_mutex);
    if (nowMs < _nextSweepMs) return;
    _nextSweepMs = nowMs + kSweepEveryMs;
    std::erase_if(_sessions,
                  [&](const auto& entry) { return nowMs - entry.second.CreatedMs >= _lifetimeMs; });
  }
  _store.DropSessionsCreatedBefore(nowMs - _lifetimeMs);
}

}  // namespace zorvik::server
