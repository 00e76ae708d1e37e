#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/host/scripted_host.h"
#include "engine/settings_store.h"

namespace zorvik {
class StartPage;
}

namespace zorvik::fuzzing {

// The fuzzer's bytes as a text.
inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The first line of `text` and the rest after it.
std::pair<std::string, std::string> FirstLine(const std::string& text);

// Text sealed the way the peer seals it (Base64 of AES under `key`), so the fuzzer's changes to
// the plain text reach the readers behind the cipher.
std::string Seal(std::string_view text, std::string_view key);

// A headless game for the whole run of a harness: the engine, in-memory stored settings, the
// scripted host and the managers object the game's singletons live on. The log stays quiet and
// the content is the shipped one.
class HeadlessGame {
 public:
  HeadlessGame();
  ~HeadlessGame();

  static constexpr const char* ManagersName = "Managers";

  engine::Engine Engine;
  std::unique_ptr<engine::SettingsStore> Store = engine::SettingsStore::InMemory();
  engine::ScriptedHost Host;
  engine::GameObject* Managers = nullptr;
};

// A headless game on its start page, with the managers the page reads (the platform, the texts
// and the loaded records).
class StartPageGame {
 public:
  StartPageGame();

  HeadlessGame Headless;
  StartPage* Page = nullptr;
};

}  // namespace zorvik::fuzzing
