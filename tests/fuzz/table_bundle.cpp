// The encrypted table bundle the start page downloads for a newer version: the fuzzer writes
// the bundle's JSON, which is sealed with the server key as the server seals it; the bytes go
// in unsealed as well, for the cipher's own checks.
#include "fuzz/fuzz_support.h"
#include "game/features/startup/start_page.h"

using namespace zorvik;

namespace {

struct Game : fuzzing::StartPageGame {
  // The bundle is what a newer version file pointed at.
  Game() {
    Page->OnVersionText(
        R"({"Version":9,"UpdateType":1,"UpdateURL":"http://127.0.0.1:1/t","Audit":0})");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  std::string text = fuzzing::Text(data, size);
  game.Page->OnTablesText(fuzzing::Seal(text, ZORVIK_SERVER_KEY));
  game.Page->OnTablesText(text);
  return 0;
}
