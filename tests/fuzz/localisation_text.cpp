// The localisation text ("key = value" lines), shipped or downloaded in place of the shipped
// one: read into the dictionary, then every entry shown as the game shows it, plain and with
// its placeholders filled.
#include "fuzz/fuzz_support.h"
#include "game/rules/common/byte_reader.h"
#include "game/services/ui/localization_manager.h"

using namespace zorvik;

namespace {

struct Game {
  fuzzing::HeadlessGame Headless;
  LocalizationManager* Localization = Headless.Managers->AddComponent<LocalizationManager>();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  std::string text = fuzzing::Text(data, size);
  game.Localization->RefreshDic(text);
  for (const auto& [key, value] : ByteReader(text).ReadDictionary()) {
    game.Localization->GetString(key);
    game.Localization->GetStringFormat(key, {3, 1.5f, std::string("x")});
  }
  return 0;
}
