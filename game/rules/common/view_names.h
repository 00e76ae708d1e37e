#pragma once

#include <array>
#include <string_view>

namespace zorvik {

// Every view the game opens by name (tables name them too, e.g. a task's `window`).
inline constexpr std::array<std::string_view, 19> AllViewNames = {
    "ui_adreward",   "ui_bonus",     "ui_gamequit",      "ui_getFreeEnergy", "ui_getbossmoney",
    "ui_getmoney",   "ui_handbook",  "ui_levelupreward", "ui_pig",           "ui_reward",
    "ui_roulette",   "ui_sevengoal", "ui_sign",          "ui_task",          "ui_tipsView",
    "ui_usercenter", "ui_winPhone",  "ui_withDrawVideo", "ui_withdraw"};

}  // namespace zorvik
