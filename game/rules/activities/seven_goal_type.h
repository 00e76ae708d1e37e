#pragma once

namespace zorvik {

// The kinds of seven-day goal, as stored in goals and table rows.
struct SevenGoalType {
  static constexpr int Ad = 1;
  static constexpr int MaxLevel = 2;
  static constexpr int WinPhoneSign = 3;
  static constexpr int Roulette = 4;
  static constexpr int DropRedPocket = 5;
};

}  // namespace zorvik
