/*
 * Fixes the creation time as text when built with an amount and kind; a default-built record has
 * an empty Time.
 */
#include "game/rules/cashout/red_pocket_record.h"

#include "engine/clock.h"

namespace zorvik {

RedPocketRecord::RedPocketRecord(float mRmb, int32_t mRedPocketType)
    : Time(engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss")),
      Rmb(mRmb),
      RedPocketType(mRedPocketType) {}

}  // namespace zorvik
