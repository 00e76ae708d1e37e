#pragma once

#include "engine/core/object.h"

namespace zorvik {

// "ui_gamequit": asks whether to leave the game. The sure button ends the game through the
// engine's quit request, the close button goes back to where the player was.
engine::GameObject* BuildGameQuitView(engine::GameObject* parent);

}  // namespace zorvik
