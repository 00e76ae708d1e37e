#pragma once

#include "engine/core/object.h"

namespace zorvik {

// Builds the main page of the main scene: counters, one button per feature with its red point,
// the floating red pocket and its route, the flying red pockets, the money jump and the cloud;
// and the toast, on a canvas of its own above the views. Returns the page's object.
engine::GameObject* BuildMainPage();

}  // namespace zorvik
