#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

// Damaged input makes the game log a great deal, often the damaged text itself; the tests read
// the lines they need from captures, so the console stays readable.
class QuietLog : public ::testing::Environment {
 public:
  void SetUp() override { zorvik::engine::Log::SetQuiet(true); }
  void TearDown() override { zorvik::engine::Log::SetQuiet(false); }
};

const auto* const quietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

}  // namespace
