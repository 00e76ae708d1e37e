#pragma once

#include "game/shell/singleton_behaviour.h"

namespace zorvik {

// Lets the drawn robots join the dividend pool at their times.
class BonusRobotTask : public SingletonBehaviour<BonusRobotTask> {};

}  // namespace zorvik
