#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drive/drive_client.h"
#include "engine/json.h"

namespace zorvik::testing {

// What a player does on the way to what a scenario is about, written once.

// Taps the start button and waits for the main scene; false when it never comes.
bool EnterGame(DriveClient& drive);

// Closes the views the main page opens by itself for a returning player once no guide is in the
// way: the sign-in view when today is not signed, then the roulette while spins remain.
void DismissEntryViews(DriveClient& drive);

// Plays the first-time guide from the step it is at to its end.
void PlayGuide(DriveClient& drive);

// Closes the pop-up on top with the button a player takes to get on with the game (the plain
// "get" where there is one); false when no pop-up is open or none of its buttons can be pressed
// yet.
bool DismissPopUp(DriveClient& drive);

// Lets the battle run, taking the pop-ups as they come, until `done` holds for the player record
// or `seconds` of game time have passed; whether `done` came to hold.
bool PlayUntil(DriveClient& drive, const std::function<bool(const engine::Json&)>& done,
               double seconds);

// The hero level of every grid cell of a player record by cell index; 0 where there is no hero.
std::vector<int> HeroLevels(const engine::Json& record);

inline std::string CellPath(size_t index) {
  return "Grid/" + std::to_string(index);
}

// Whether the host was asked for `method` among these calls (the answer of "host.calls").
bool Called(const engine::Json& calls, const std::string& method);

}  // namespace zorvik::testing
