#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/resources.h"
#include "support/fixture_content.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using zorvik::testing::RunProcess;
using zorvik::testing::ShippedContent;
using zorvik::testing::TempDir;

std::set<std::string> FileNames(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

// The shipped tables and texts are what the generator writes: a fix made by hand in a JSON or
// text file would be undone by the next regeneration, so it must live in the generator instead.
TEST(ContentGenerator, RegeneratesTheShippedTablesAndTextsByteForByte) {
  TempDir scratch;
  auto run = RunProcess({"python3", ZORVIK_SOURCE_DIR "/scripts/content/generate_tables.py",
                         "--out", scratch.Path().string()});
  ASSERT_EQ(run.exitCode, 0);
  for (const char* set : {"Config", "Config_Audit"}) {
    std::filesystem::path shipped = ShippedContent / set, made = scratch.Path() / set;
    ASSERT_EQ(FileNames(made), FileNames(shipped)) << set;
    for (const std::string& name : FileNames(shipped)) {
      auto want = zorvik::engine::Resources::ReadTextFile(shipped / name);
      auto got = zorvik::engine::Resources::ReadTextFile(made / name);
      ASSERT_TRUE(want && got) << set << "/" << name;
      EXPECT_TRUE(*want == *got) << set << "/" << name
                                 << " differs from what the generator writes: move the change "
                                    "into scripts/content/generate_tables.py";
    }
  }
}

}  // namespace
