#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/server_store.h"

namespace zorvik::server {

// The live sessions: issued at connect, kept in the store so they outlast a restart, and held
// in memory for the lookups every request makes.
class SessionRegistry {
 public:
  SessionRegistry(ServerStore& store, int64_t lifetimeMs)
      : _store(store), _lifetimeMs(lifetimeMs) {}

  // A new session for the player, with a fresh random token and key.
  SessionRecord Open(int64_t playerId, int64_t nowMs);
  // The session a token names, unless it is unknown or has expired.
  std::optional<SessionRecord> Find(std::string_view token, int64_t nowMs);

 private:
  void DropExpired(int64_t nowMs);

  ServerStore& _store;
  int64_t _lifetimeMs;
  std::shared_mutex _mutex;
  std::unordered_map<std::string, SessionRecord> _sessions;
  int64_t _nextSweepMs = 0;
};

}  // namespace zorvik::server
