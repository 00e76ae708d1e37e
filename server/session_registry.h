#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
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

struct SessionLimits {
  int64_t LifetimeMs = 7LL * 24 * 60 * 60 * 1000;
  // A connect retires the player's oldest sessions beyond this many.
  int MaxPerPlayer = 4;
  // Sessions held in memory at most; the store holds them all, and one not in memory is read
  // from it again when used.
  size_t MaxInMemory = 50'000;
};

// The live sessions: issued at connect, kept in the store so they outlast a restart and reach
// every server, and held in memory for the lookups every request makes.
class SessionRegistry {
 public:
  SessionRegistry(ServerStore& store, SessionLimits limits) : _store(store), _limits(limits) {}

  // A new session for the player, with a fresh random token and key, created at `nowMs`.
  SessionRecord Open(int64_t playerId, int64_t nowMs);
  // The session a token names, unless it is unknown or has expired by `nowMs`.
  std::optional<LiveSession> Find(std::string_view token, int64_t nowMs);
  // Sessions held in memory now.
  size_t InMemory();

 private:
  void DropExpired(int64_t nowMs);
  // Holds `session` in memory, letting another go when the memory is full. Takes the lock.
  void Remember(const LiveSession& session);

  ServerStore& _store;
  SessionLimits _limits;
  std::shared_mutex _mutex;
  std::unordered_map<std::string, LiveSession> _sessions;
  int64_t _nextSweepMs = 0;
  std::minstd_rand _random;
};

}  // namespace zorvik::server
