/*
 * Pins how comma-separated whole numbers are read: one function keeps each entry's trimmed text
 * and marks those that do not fit an int32, the other returns just the numbers and logs the rest.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/rules/common/number_list.h"

using namespace zorvik;

namespace {

TEST(NumberList, EntriesReadWithBlanksAroundThemAndOthersAreMarked) {
  struct Case {
    std::string text;
    std::vector<std::string> entries;
    std::vector<std::optional<int32_t>> values;
  };
  // Blank text gives no entries, but a trailing comma adds an empty one. 99999999999 fails because
  // it exceeds the int32 maximum, 2147483647.
  for (const Case& c : {
           Case{"10,8,6", {"10", "8", "6"}, {10, 8, 6}},
           Case{"10, 8 ,\t6 ", {"10", "8", "6"}, {10, 8, 6}},
           Case{"-3", {"-3"}, {-3}},
           Case{"", {}, {}},
           Case{"  ", {}, {}},
           Case{"10,8x,6", {"10", "8x", "6"}, {10, std::nullopt, 6}},
           Case{"1,,2", {"1", "", "2"}, {1, std::nullopt, 2}},
           Case{"4,", {"4", ""}, {4, std::nullopt}},
           Case{"1 2", {"1 2"}, {std::nullopt}},
           Case{"99999999999", {"99999999999"}, {std::nullopt}},
       }) {
    SCOPED_TRACE(c.text);
    auto entries = ReadNumberList(c.text);
    // The loop below indexes the expected lists by position, so a wrong size must end the test
    // first.
    ASSERT_EQ(entries.size(), c.entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].Text, c.entries[i]);
      EXPECT_EQ(entries[i].Value, c.values[i]);
    }
  }
}

TEST(NumberList, NumbersLeaveOutAndLogWhatDoesNotRead) {
  engine::LogCapture log;
  EXPECT_EQ(NumbersOf("10, 8x, 6", "chips"), (std::vector<int32_t>{10, 6}));
  EXPECT_TRUE(log.Contains("chips entry \"8x\" is not a whole number; skipped"));
}

}  // namespace
