// The version file the start page downloads from the address the host gives.
#include "fuzz/fuzz_support.h"
#include "game/features/startup/start_page.h"

using namespace zorvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::StartPageGame game;
  game.Page->OnVersionText(fuzzing::Text(data, size));
  return 0;
}
