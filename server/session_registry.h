#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/crypto.h"
#include "server/server_store.h"

namespace zorvik::server {

// A session in use: its record and the cipher of its key, made once for all its requests.
struct LiveSession {
  SessionRecord Record;
  std::shared_ptr<const engine::crypto::AesEcb> Cipher;
};

// The live sessions: issued at connect, kept in the store so they outlast a restart, and held
// in memory for the lookups every request makes.
class SessionRegistry {
 public:
  SessionRegistry(ServerStore& store, int64_t lifetimeMs)
      : _store(store), _lifetimeMs(lifetimeMs) {}

  // A new session for the player, with a fresh random token and key.
  SessionRecord Open(int64_t playerId, int64_t nowMs);
  // The session a token names, unless it is unknown or has expired.
  std::optional<LiveSession> Find(std::string_view token, int64_t nowMs);

 private:
  void DropExpired(int64_t nowMs);

  ServerStore& _store;
  int64_t _lifetimeMs;
  std::shared_mutex _mutex;
  std::unordered_map<std::string, LiveSession> _sessions;
  int64_t _nextSweepMs = 0;
};

}  // namespace zorvik::server
