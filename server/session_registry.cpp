#include "server/session_registry.h"

#include <algorithm>
#include <mutex>

#include "engine/crypto.h"

namespace zorvik::server {

namespace {

constexpr size_t kTokenLength = 32;
// The client uses the key text itself as an AES-128 key, so it is 16 characters long.
constexpr size_t kSignKeyLength = 16;
constexpr int64_t kSweepEveryMs = 60 * 1000;

LiveSession Live(SessionRecord record) {
  auto cipher = std::make_shared<const engine::crypto::AesEcb>(record.SignKey);
  return {std::move(record), std::move(cipher)};
}

}  // namespace

SessionRecord SessionRegistry::Open(int64_t playerId, int64_t nowMs) {
  DropExpired(nowMs);
  SessionRecord session{engine::crypto::RandomHex(kTokenLength), playerId,
                        engine::crypto::RandomHex(kSignKeyLength), nowMs};
  std::vector<std::string> retired = _store.AddSession(session, std::max(_limits.MaxPerPlayer, 1));
  {
    std::unique_lock lock(_mutex);
    for (const auto& token : retired) _sessions.erase(token);
  }
  Remember(Live(session));
  return session;
}

std::optional<LiveSession> SessionRegistry::Find(std::string_view token, int64_t nowMs) {
  // Every token is RandomHex(kTokenLength); anything else names no session and need not reach
  // the store (which may refuse bytes that are no text).
  if (token.size() != kTokenLength || !std::all_of(token.begin(), token.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
      }))
    return std::nullopt;
  std::optional<LiveSession> session;
  {
    std::shared_lock lock(_mutex);
    auto found = _sessions.find(std::string(token));
    if (found != _sessions.end()) session = found->second;
  }
  if (!session) {
    auto stored = _store.FindSession(token);
    if (!stored) return std::nullopt;
    session = Live(std::move(*stored));
    Remember(*session);
  }
  if (nowMs - session->Record.CreatedMs >= _limits.LifetimeMs) return std::nullopt;
  return session;
}

size_t SessionRegistry::InMemory() {
  std::shared_lock lock(_mutex);
  return _sessions.size();
}

void SessionRegistry::Remember(const LiveSession& session) {
  std::unique_lock lock(_mutex);
  // A session picked at random goes: the store still has it, and its next request reads it
  // back. (The first in the map's order would mostly be one of the newest.)
  if (_sessions.size() >= std::max<size_t>(_limits.MaxInMemory, 1) &&
      !_sessions.contains(session.Record.Token)) {
    size_t bucket = _random() % _sessions.bucket_count();
    while (_sessions.bucket_size(bucket) == 0) bucket = (bucket + 1) % _sessions.bucket_count();
    _sessions.erase(_sessions.begin(bucket)->first);
  }
  _sessions.emplace(session.Record.Token, session);
}

void SessionRegistry::DropExpired(int64_t nowMs) {
  {
    std::unique_lock lock(_mutex);
    if (nowMs < _nextSweepMs) return;
    _nextSweepMs = nowMs + kSweepEveryMs;
    std::erase_if(_sessions, [&](const auto& entry) {
      return nowMs - entry.second.Record.CreatedMs >= _limits.LifetimeMs;
    });
  }
  _store.DropSessionsCreatedBefore(nowMs - _limits.LifetimeMs);
}

}  // namespace zorvik::server
