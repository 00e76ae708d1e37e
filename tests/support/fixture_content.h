#pragma once

#include <filesystem>

#include "engine/resources.h"

namespace zorvik::testing {

// The tests' own tables and texts (tests/fixtures/content, with the shipped art): tests of the
// game's rules read their numbers and texts from here, so retuning the shipped balance breaks
// only the checks of the shipped content. Every test program starts with it as content root.
inline const std::filesystem::path FixtureContent = ZORVIK_SOURCE_DIR "/tests/fixtures/content";
inline const std::filesystem::path FixtureTables = FixtureContent / "Config";

// What the game ships (content/): only the checks of the shipped content read it.
inline const std::filesystem::path ShippedContent = ZORVIK_SOURCE_DIR "/content";

// The shipped content as content root for as long as it lives, then the tests' own again.
class ShippedContentRoot {
 public:
  ShippedContentRoot() { engine::Resources::SetContentRoot(ShippedContent); }
  ~ShippedContentRoot() { engine::Resources::SetContentRoot(FixtureContent); }
  ShippedContentRoot(const ShippedContentRoot&) = delete;
  ShippedContentRoot& operator=(const ShippedContentRoot&) = delete;
};

}  // namespace zorvik::testing
