#pragma once

#include <string_view>

#include "app/audio/synth.h"

namespace zorvik::app {

// Every sound of the game, synthesized from its clip name: the two music loops ("login" for
// the start page, "main" for the game) and the short effects. The same name always gives the
// same samples; a name without a sound of its own gets a soft blip.
class SoundLibrary {
 public:
  static Synth Render(std::string_view clipName);
  static bool IsMusic(std::string_view clipName);
  static bool HasOwnSound(std::string_view clipName);
};

}  // namespace zorvik::app
