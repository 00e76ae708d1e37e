#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zorvik::engine {

// The persistent key/value settings of the game on SQLite: table settings(key, value), strings
// stored as TEXT and integers as INTEGER. Each write is one statement in its own transaction, so
// a kill at any moment leaves either the old record or the new one.
class SettingsStore {
 public:
  // Creates missing folders; null, with a log line, when the file cannot be opened as a store.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
  static std::unique_ptr<SettingsStore> InMemory();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(std::string_view key) const;
  // The fallback when the key is absent or holds another type.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
  bool SetString(std::string_view key,
                 std::string_view value);  // false, with a log line, on failure
  bool SetInt(std::string_view key, int64_t value);
  bool DeleteKey(std::string_view key);
  std::vector<std::string> Keys() const;  // sorted

 private:
  struct Statements;
  SettingsStore() = default;
  static std::unique_ptr<SettingsStore> OpenAt(const std::string& location,
                                               const std::string& shown);
  bool Prepare();
  void LogFailure(std::string_view what, std::string_view key) const;

  sqlite3* _db = nullptr;
  std::unique_ptr<Statements> _statements;
  std::string _location;
  mutable std::mutex _lock;
};

// The game's stored settings: the store the running engine installed.
class Prefs {
 public:
  static void Install(SettingsStore* store);       // not owned; null uninstalls
  static void Forget(const SettingsStore* store);  // a store going away uninstalls itself
  static SettingsStore& Store();  // a process-wide in-memory store when none is installed
  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static int64_t GetInt(std::string_view key, int64_t fallback = 0);
  static bool SetString(std::string_view key, std::string_view value);
  static bool SetInt(std::string_view key, int64_t value);
  static bool DeleteKey(std::string_view key);
};

}  // namespace zorvik::engine
