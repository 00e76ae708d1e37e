/*
 * Routes static preference calls to one store: the installed one when there is one, otherwise an
 * in-memory store shared by the process. Reads may find neither and then answer with the caller's
 * fallback, while writes and deletes go through Store, which creates the in-memory store on
 * demand. Values written there are not carried over by a later Install.
 */
#include "engine/settings_store.h"

#include <atomic>
#include <memory>

namespace zorvik::engine {

namespace {
SettingsStore* installed = nullptr;
}  // namespace

void Prefs::Install(SettingsStore* store) {
  installed = store;
}

// Clears only a matching pointer, so destroying an old store leaves a newer installed one in
// place.
void Prefs::Forget(const SettingsStore* store) {
  if (installed == store) installed = nullptr;
}

namespace {
// Made on first use, so that a process that only reads (a tool checking tables) never opens
// SQLite: until then every key is absent.
std::atomic<SettingsStore*> fallbackStore = nullptr;

const SettingsStore* StoreToRead() {
  return installed != nullptr ? installed : fallbackStore.load(std::memory_order_acquire);
}
}  // namespace

SettingsStore& Prefs::Store() {
  if (installed != nullptr) return *installed;
  static std::unique_ptr<SettingsStore> fallback = [] {
    auto store = SettingsStore::InMemory();
    // The release store pairs with the acquire load in StoreToRead: a reader that sees the pointer
    // also sees the finished store.
    fallbackStore.store(store.get(), std::memory_order_release);
    return store;
  }();
  return *fallback;
}

bool Prefs::HasKey(std::string_view key) {
  const SettingsStore* store = StoreToRead();
  return store != nullptr && store->HasKey(key);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  const SettingsStore* store = StoreToRead();
  return store != nullptr ? store->GetString(key, fallback) : std::string(fallback);
}
int64_t Prefs::GetInt(std::string_view key, int64_t fallback) {
  const SettingsStore* store = StoreToRead();
  return store != nullptr ? store->GetInt(key, fallback) : fallback;
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
  return Store().SetString(key, value);
}
bool Prefs::SetInt(std::string_view key, int64_t value) {
  return Store().SetInt(key, value);
}
bool Prefs::DeleteKey(std::string_view key) {
  return Store().DeleteKey(key);
}

}  // namespace zorvik::engine
