#include "engine/settings_store.h"

#include "web/platform/browser_library.h"

#include <cstdlib>

#include "engine/log.h"

// The game's stored settings in the browser: the page's localStorage under the same keys as the
// desktop's SQLite file, each value as its text. An integer's key also carries a marker, so a
// value reads back with the type it was written with, as in SQLite. In-memory stores, and a
// runtime without localStorage (node), keep their values in a map of the page.

namespace zorvik::engine {

namespace {

struct Read {
  int kind = 0;
  std::string text;
};

Read Get(const std::string& location, std::string_view key) {
  char* value = nullptr;
  Read read;
  read.kind = zorvik_store_get(location.c_str(), std::string(key).c_str(), &value);
  if (value != nullptr) {
    read.text = value;
    std::free(value);
  }
  return read;
}

int NextMemoryStore() {
  static int next = 0;
  return ++next;
}

}  // namespace

struct SettingsStore::Statements {};

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  return OpenAt("file:" + file.string(), file.string());
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return OpenAt("memory:" + std::to_string(NextMemoryStore()), "memory");
}

std::unique_ptr<SettingsStore> SettingsStore::OpenAt(const std::string& location,
                                                     const std::string&) {
  std::unique_ptr<SettingsStore> store(new SettingsStore);
  store->_location = location;
  zorvik_store_open(location.c_str());
  return store;
}

bool SettingsStore::Prepare() {
  return true;
}

SettingsStore::~SettingsStore() {
  Prefs::Forget(this);
  zorvik_store_close(_location.c_str());
}

void SettingsStore::LogFailure(std::string_view what, std::string_view key) const {
  Log::Error("settings: " + std::string(what) + " of key \"" + std::string(key) +
             "\" failed in the browser's storage (full, or switched off)");
}

bool SettingsStore::HasKey(std::string_view key) const {
  return Get(_location, key).kind != 0;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  Read read = Get(_location, key);
  return read.kind == 1 ? read.text : std::string(fallback);
}

int64_t SettingsStore::GetInt(std::string_view key, int64_t fallback) const {
  Read read = Get(_location, key);
  if (read.kind != 2) return fallback;
  return std::strtoll(read.text.c_str(), nullptr, 10);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (zorvik_store_set(_location.c_str(), std::string(key).c_str(), std::string(value).c_str(), 0))
    return true;
  LogFailure("write", key);
  return false;
}

bool SettingsStore::SetInt(std::string_view key, int64_t value) {
  if (zorvik_store_set(_location.c_str(), std::string(key).c_str(), std::to_string(value).c_str(),
                       1))
    return true;
  LogFailure("write", key);
  return false;
}

bool SettingsStore::DeleteKey(std::string_view key) {
  zorvik_store_remove(_location.c_str(), std::string(key).c_str());
  return true;
}

std::vector<std::string> SettingsStore::Keys() const {
  char* text = zorvik_store_keys(_location.c_str());
  std::vector<std::string> keys;
  std::string all = text;
  std::free(text);
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    keys.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return keys;
}

}  // namespace zorvik::engine
