/*
 * Defines the simulated players as a fixed table of settings: how fast they act, how often they
 * accept a video and when they play. Policies builds the table on its first call, and FindPolicy
 * looks a player up in it by name.
 */
#include "tools/sim/policy.h"

namespace zorvik::tools::sim {

// Built once and kept until the program ends, so the reference, and the pointers FindPolicy
// returns into it, stay valid.
const std::vector<Policy>& Policies() {
  static const std::vector<Policy> policies = [] {
    // A setting not named for a policy keeps the default of Policy, so changing a default changes
    // each policy that leaves it out.
    Policy careful;
    careful.Name = "careful";
    // The descriptions repeat the settings in words and are not derived from them: 0.65 is "two
    // video offers in three", and {9, 40} and {20, 40} are the two sessions of 40 minutes. Change
    // both together.
    careful.Description =
        "plays attentively: an action every 0.7 s, reads each guide step for 3 s, merges the best "
        "pair first, sells the weakest "
        "hero of a full grid, takes two video offers in three, claims every pop-up and daily "
        "feature, withdraws as soon as it may; two sessions of 40 minutes a day";
    careful.TapSeconds = 0.7;
    careful.VideoChance = 0.65;
    careful.ActivitySeconds = 45;
    careful.Day = {{9, 40}, {20, 40}};

    Policy casual;
    casual.Name = "casual";
    casual.Description =
        "a tap every 2 s, reads each guide step for 6 s, merges the first pair it sees, takes one "
        "video offer in four and "
        "closes one video in ten before its end, signs in, spins and withdraws when it can; four "
        "short sessions of 6 minutes a day";
    casual.TapSeconds = 2;
    casual.GuideReadSeconds = 6;
    casual.VideoChance = 0.25;
    casual.SkipChance = 0.1;
    casual.MergesBestFirst = false;
    casual.DoesTasks = false;
    casual.ActivitySeconds = 90;
    casual.Day = {{8, 6}, {12.5, 6}, {18, 6}, {22, 6}};

    Policy video;
    video.Name = "video";
    video.Description =
        "watches every video it is offered to the end, an action every second, merges the best "
        "pair first, claims everything and withdraws when it can; two sessions of 30 minutes a "
        "day";
    video.TapSeconds = 1;
    video.VideoChance = 1;
    video.ActivitySeconds = 60;
    video.Day = {{10, 30}, {21, 30}};
    Policy reader;
    reader.Name = "reader";
    reader.Description =
        "reads at a person's pace: 5 to 40 s on each guide bubble and in each view before a tap, "
        "a tap every 2 s otherwise, opens every feature, takes every gift with its video, one "
        "other video offer in two; a session of 45 minutes and two of 15 a day";
    reader.TapSeconds = 2;
    reader.ReadMinSeconds = 5;
    reader.ReadMaxSeconds = 40;
    // Gifts are set apart from VideoChance, which at 0.5 covers the other offers, one in two.
    reader.TakesEveryGift = true;
    reader.VideoChance = 0.5;
    reader.ActivitySeconds = 60;
    reader.Day = {{9, 45}, {13, 15}, {20, 15}};
    return std::vector<Policy>{careful, casual, video, reader};
  }();
  return policies;
}

// The match is exact, including case. An unknown name gives null, so the caller has to check
// before using the result.
const Policy* FindPolicy(const std::string& name) {
  for (const Policy& policy : Policies())
    if (policy.Name == name) return &policy;
  return nullptr;
}

}  // namespace zorvik::tools::sim
