#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/sim/policy.h"

namespace zorvik::tools::sim {

// The buttons of a view a player takes, by object name: a video offer, the plain ways to claim
// (each tapped once a visit; "first only" names stop at their first shown object), and the way
// out.
struct ViewButtons {
  std::vector<std::string> Video;
  std::vector<std::string> Claim;
  std::vector<std::string> Close;
  std::set<std::string> FirstOnly = {};
};

// The views a simulated player knows, by view name.
const std::map<std::string, ViewButtons>& Buttons();

// The ways out of a view the player does not know.
const std::vector<std::string>& AnyClose();

// The main page's features in the order a player visits them, with the habit that sends it.
struct Feature {
  std::string Button;
  bool Policy::*Habit;
};
const std::vector<Feature>& Features();

}  // namespace zorvik::tools::sim
