/*
 * Prepares repeatable surroundings for fuzz harnesses: a virtual clock, a seeded random source,
 * settings held in memory and a scripted host. The headless game is built first; the start page's
 * managers then join its managers object before the page itself is created. Two text helpers split
 * an input at its first newline and seal plain text under a key.
 */
#include "fuzz/fuzz_support.h"

#include "engine/clock.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/features/startup/start_page.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/data_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik::fuzzing {

// "a\nb\nc" gives "a" and "b\nc"; without a newline the rest is empty.
std::pair<std::string, std::string> FirstLine(const std::string& text) {
  size_t end = text.find('\n');
  if (end == std::string::npos) return {text, ""};
  return {text.substr(0, end), text.substr(end + 1)};
}

std::string Seal(std::string_view text, std::string_view key) {
  return Cryption(key).ConductEncryption(text);
}

HeadlessGame::HeadlessGame() {
  engine::Log::SetQuiet(true);
  engine::Resources::SetContentRoot(ZORVIK_SOURCE_DIR "/content");
  engine::Prefs::Install(Store.get());
  engine::Host::Install(&Host);
  Host.Receiver = ManagersName;
  Host.SetAnswer("getGameId", std::string("zorvik"));
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0));
  engine::Random::Seed(5);
  Managers = engine::GameObject::Create(ManagersName);
}

// Both installed pointers refer to members of this object, so they are cleared before those
// members are destroyed.
HeadlessGame::~HeadlessGame() {
  engine::Host::Install(nullptr);
  engine::Prefs::Install(nullptr);
}

StartPageGame::StartPageGame() {
  Headless.Managers->AddComponent<SDKManager>();
  Headless.Managers->AddComponent<LocalizationManager>();
  Headless.Managers->AddComponent<DataManager>()->Init();
  Page = engine::GameObject::Create("StartPage")->AddComponent<StartPage>();
}

}  // namespace zorvik::fuzzing
