/*
 * Scans the .cpp files below the game folder for text keys written as literals, then checks them
 * against two text tables under content. One pattern finds lookup calls and can count their format
 * arguments; the other finds bare literals that begin with label_. The test turns each table into
 * a dictionary and compares the number of values its text needs with the number the call passes. A
 * missing key is recorded as a failure and the loop goes on, so one run reports the complete list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "game/rules/common/byte_reader.h"
#include "game/rules/tables/content_rules.h"

namespace {

const std::filesystem::path kSource = ZORVIK_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct KeyUse {
  std::string key;
  std::string where;
  int arguments = -1;  // -1: looked up without a format
};

// Every text key the game's code looks up by a literal, with the number of format arguments
// where it passes them as a brace list on the same line.
std::vector<KeyUse> KeysInCode() {
  std::vector<KeyUse> uses;
  const std::regex lookup(
      R"re((GetString|GetStringOf|GetStringFormat|GetStringFormatOf)\("([A-Za-z0-9_]+)"(, \{([^{}]*)\})?)re");
  const std::regex label(R"re("(label_[A-Za-z0-9_]+)")re");
  for (auto& entry : std::filesystem::recursive_directory_iterator(kSource / "game")) {
    if (entry.path().extension() != ".cpp") continue;
    std::string text = ReadFile(entry.path());
    std::string where = std::filesystem::relative(entry.path(), kSource).string();
    for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it) {
      KeyUse use{(*it)[2], where};
      // Group 3 is the optional brace list. Without it arguments stays -1, and the test checks
      // just that the key exists.
      if ((*it)[3].matched) {
        std::string args = (*it)[4];
        // A blank list counts as 0; otherwise the count is the commas plus one, so "level, name"
        // gives 2.
        use.arguments = args.find_first_not_of(' ') == std::string::npos
                            ? 0
                            : static_cast<int>(std::count(args.begin(), args.end(), ',')) + 1;
      }
      if (!use.key.ends_with("_")) uses.push_back(use);  // a prefix such as "redRecord_"
    }
    // A label key inside a lookup call is listed twice, which does no harm: this second entry
    // carries no argument count.
    for (std::sregex_iterator it(text.begin(), text.end(), label), end; it != end; ++it)
      uses.push_back({(*it)[1], where});
  }
  return uses;
}

TEST(LocalisationKeys, EveryKeyTheCodeUsesIsDefinedWithMatchingPlaceholders) {
  auto uses = KeysInCode();
  // Without this floor, a pattern that stopped matching would leave the loops nothing to check and
  // the test would pass.
  ASSERT_GT(uses.size(), 20u);
  for (auto text : {"Config/zhhans.txt", "Config_Audit/zhhans_audit.txt"}) {
    auto entries = zorvik::ByteReader(ReadFile(kSource / "content" / text)).ReadDictionary();
    for (auto& use : uses) {
      auto it = entries.find(use.key);
      if (it == entries.end()) {
        ADD_FAILURE() << text << " has no text '" << use.key << "' (used in " << use.where << ")";
        continue;
      }
      if (use.arguments < 0) continue;
      auto placeholders = zorvik::PlaceholdersOf(it->second);
      // The last placeholder is taken as the highest index, and indexes start at 0: a text whose
      // last one is 2 needs 3 values, even if it skips 1.
      int needed = placeholders.empty() ? 0 : placeholders.back() + 1;
      EXPECT_EQ(needed, use.arguments) << text << ": '" << use.key << "' takes " << needed
                                       << " values, " << use.where << " passes " << use.arguments;
    }
  }
}

}  // namespace
