/*
 * Registers a GoogleTest environment during static initialisation, so the content root already
 * points at the fixtures when the first test's own set-up runs.
 */
#include "support/fixture_content.h"

#include <gtest/gtest.h>

#include "engine/resources.h"

namespace zorvik::testing {
namespace {

class FixtureContentEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { engine::Resources::SetContentRoot(FixtureContent); }
};

// GoogleTest takes ownership of the environment, so nothing here may delete it.
[[maybe_unused]] ::testing::Environment* const kFixtureContent =
    ::testing::AddGlobalTestEnvironment(new FixtureContentEnvironment);

}  // namespace
}  // namespace zorvik::testing
