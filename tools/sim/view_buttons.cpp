/*
 * Holds the fixed tables that tell a simulated player what to tap: buttons by view name, fallback
 * ways out, and main-page buttons paired with policy habits. Each function builds its table on its
 * first call and then returns a reference to that same constant object, so callers can keep the
 * reference for the rest of the run.
 */
#include "tools/sim/view_buttons.h"

namespace zorvik::tools::sim {

const std::map<std::string, ViewButtons>& Buttons() {
  // The braces fill Video, Claim, Close and FirstOnly in that order, so an empty {} must stay to
  // hold its place. In ui_withdraw, WithDrawToggle is in both Claim and FirstOnly: the second
  // entry only limits the first.
  static const std::map<std::string, ViewButtons> buttons = {
      {"ui_getmoney", {{"AdDoubleGetBtn", "AdGetBtn"}, {"SmallGetBtn", "GetBtn"}, {"CloseBtn"}}},
      {"ui_reward", {{}, {"SureButton"}, {"CloseBtn"}}},
      {"ui_adreward", {{"AdSureButton"}, {}, {"CloseBtn"}}},
      {"ui_getFreeEnergy", {{"SureBtn"}, {}, {"CloseBtn"}}},
      {"ui_tipsView", {{}, {"SureBtn"}, {"CloseBtn"}}},
      {"ui_getbossmoney", {{}, {"GetMoneyButton"}, {"CloseButton"}}},
      {"ui_sign", {{}, {"SignButton", "OnlineButton"}, {"CloseBtn"}}},
      {"ui_task", {{}, {"GetBtn", "ArchivementTab"}, {"CloseBtn"}}},
      {"ui_sevengoal", {{}, {"GetButton", "DrawButton"}, {"CloseButton"}}},
      {"ui_roulette", {{}, {"Go"}, {"BackBtn"}}},
      {"ui_levelupreward", {{}, {"RewardBtn"}, {"CloseBtn"}}},
      {"ui_withdraw",
       {{},
        {"WithDrawBtn", "SignBtn", "WithDrawToggle", "GetMoneyBtn"},
        {"CloseButton"},
        {"WithDrawToggle"}}},
      {"ui_withDrawVideo", {{"watchAdsBtn"}, {"withDrawBtn"}, {"closeBtn"}}},
      {"ui_winPhone", {{}, {"signBtn", "TurnBtn"}, {"Close"}}},
  };
  return buttons;
}

const std::vector<std::string>& AnyClose() {
  // Names match by exact case, so CloseBtn and closeBtn are separate entries.
  static const std::vector<std::string> close = {"CloseBtn", "CloseButton", "BackBtn", "Close",
                                                 "closeBtn"};
  return close;
}

const std::vector<Feature>& Features() {
  // Habits are member pointers, read against a given policy; TaskBtn and SevenGoalBtn share one,
  // so DoesTasks governs both.
  static const std::vector<Feature> features = {
      {"SignBtn", &Policy::SignsIn},
      {"RouletteBtn", &Policy::Spins},
      {"WithdrawBtn", &Policy::Withdraws},
      {"TaskBtn", &Policy::DoesTasks},
      {"SevenGoalBtn", &Policy::DoesTasks},
      {"LevelUpRewardBtn", &Policy::ClaimsRewards},
      {"BossRedPocketBtn", &Policy::ClaimsRewards},
      {"WinPhoneBtn", &Policy::Spins},
      {"EveryDayWithDrawBtn", &Policy::Withdraws},
  };
  return features;
}

}  // namespace zorvik::tools::sim
