#pragma once

#include <string>
#include <vector>

namespace zorvik::tools::sim {

// A simulated player's habits. Every action it takes is a tap or a drag on what the game shows;
// these numbers only say which one and how often.
struct Policy {
  struct Session {
    double StartHour = 0;  // local time of day the game is opened
    double Minutes = 0;    // how long it is played
  };

  std::string Name;
  std::string Description;
  double TapSeconds = 1;        // time between two actions
  double GuideReadSeconds = 3;  // how long each step of the first-time guide is read
  double VideoChance = 0;       // chance of taking a pop-up's video offer over its plain button
  double SkipChance = 0;        // chance of closing a video before its end
  bool MergesBestFirst = true;  // merges the highest pair (else the first pair it sees)
  bool SellsWhenFull = true;    // sells the weakest hero when the grid is full and nothing merges
  bool ClaimsRewards = true;    // the flying red pocket, the boss red pocket, level-up rewards
  bool SignsIn = true;
  bool Spins = true;
  bool DoesTasks = true;
  bool Withdraws = true;
  // A reader: each guide bubble and each view is read for a time drawn evenly from this range
  // before the first tap (a zero range: the guide for GuideReadSeconds, views not at all).
  double ReadMinSeconds = 0;
  double ReadMaxSeconds = 0;
  bool TakesEveryGift = false;  // a red bag's pop-up is answered with its video, every time
  double ActivitySeconds = 60;  // how often it visits one of the main page's features
  std::vector<Session> Day;     // the sessions of each day
};

// The named policies: "careful", "casual", "video" and "reader".
const std::vector<Policy>& Policies();
// None when there is no policy of that name.
const Policy* FindPolicy(const std::string& name);

}  // namespace zorvik::tools::sim
