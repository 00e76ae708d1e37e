/*
 * Checks how text resources are found and read under a configurable content root. Each test gets
 * its own temporary folder with a small set of files, and the root points there until TearDown
 * restores the earlier one. The files are chosen so that extension, subfolder, byte order mark and
 * name clashes each decide an expected result.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zorvik::engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The root is static state, so the previous one is saved before it is replaced.
    _original = Resources::ContentRoot();
    std::string pattern = (fs::temp_directory_path() / "zorvik-content-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, which is why it gets a mutable string and why
    // pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    Write("Config/HeroConfig.json", R"([{"Level":1,"Name":"小兵"}])");
    Write("Config/BonusConfig.txt", "plain text");
    Write("Config/Art.png", "not text");
    Write("Config/Nested/Inner.json", "[]");
    // Starts with the three bytes of a UTF-8 byte order mark; the loaded text is expected to begin
    // at the brace.
    Write("Config/WithBom.json", "\xEF\xBB\xBF{\"a\":1}");
    Write("Lang/zh.txt", "key=值\nother=其他\n");
    Write("Lang/zh.json", "{}");
    Resources::SetContentRoot(_root);
  }
  void TearDown() override {
    Resources::SetContentRoot(_original);
    fs::remove_all(_root);
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((_root / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test reads it. Binary mode keeps the bytes as given.
    std::ofstream(_root / relative, std::ios::binary) << text;
  }

  fs::path _original;
  fs::path _root;
};

TEST_F(ResourcesTest, DefaultRootIsTheGameContentFolder) {
  EXPECT_EQ(_original.filename(), "content");
  EXPECT_TRUE(fs::is_directory(_original));
  EXPECT_EQ(Resources::ContentRoot(), _root);
}

TEST_F(ResourcesTest, LoadAllTextReadsTextFilesOfOneFolderSortedByName) {
  std::vector<TextResource> all = Resources::LoadAllText("Config");
  // Config has four files and a subfolder; the .png and the contents of Nested are left out, which
  // leaves three. Names come without their extension.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].Name, "BonusConfig");
  EXPECT_EQ(all[0].Text, "plain text");
  EXPECT_EQ(all[1].Name, "HeroConfig");
  EXPECT_EQ(all[1].Text, R"([{"Level":1,"Name":"小兵"}])");
  EXPECT_EQ(all[2].Name, "WithBom");
  EXPECT_EQ(all[2].Text, "{\"a\":1}");
  EXPECT_TRUE(Resources::LoadAllText("Missing").empty());
}

TEST_F(ResourcesTest, LoadTextFindsJsonBeforeTxt) {
  EXPECT_EQ(Resources::LoadText("Config/BonusConfig"), "plain text");
  // Both zh.json and zh.txt exist, so the result shows which extension wins.
  EXPECT_EQ(Resources::LoadText("Lang/zh"), "{}");
  EXPECT_EQ(Resources::LoadText("Config/Nested/Inner"), "[]");
  EXPECT_FALSE(Resources::LoadText("Config/Art").has_value());
  // A folder name is not a text resource, even though the path exists.
  EXPECT_FALSE(Resources::LoadText("Config/Nested").has_value());
  EXPECT_FALSE(Resources::LoadText("Nothing/Here").has_value());
}

TEST_F(ResourcesTest, ResolveIsUnderTheRoot) {
  EXPECT_EQ(Resources::Resolve("Config/Art.png"), _root / "Config" / "Art.png");
  EXPECT_EQ(Resources::ReadTextFile(Resources::Resolve("Lang/zh.txt")), "key=值\nother=其他\n");
}

}  // namespace
}  // namespace zorvik::engine
