#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/render/line_breaker.h"

using zorvik::app::BreakLines;

namespace {

// Every character is 10 wide, so a width of 60 holds six.
int Measure(const std::string& text) {
  int width = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) width += 10;
  return width;
}

TEST(LineBreakerTest, ChineseLinesBreakByTheRulesOfTypesetting) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Fits: one line.
      {"合成英雄", 60, {"合成英雄"}},
      // Any two characters may part.
      {"合成更高级的英雄赚钱", 60, {"合成更高级的", "英雄赚钱"}},
      // A line never starts with closing punctuation: the character before it comes along.
      {"确定要退出吗？今天", 60, {"确定要退出", "吗？今天"}},
      {"一二三四五六，七八九", 60, {"一二三四五", "六，七八九"}},
      // No lone word on the last line: characters from the line above keep it company.
      {"今天的奖励还没领完哦", 80, {"今天的奖励还没", "领完哦"}},
      {"一二三四五六了", 60, {"一二三四", "五六了"}},
      {"一二三四五六七。", 60, {"一二三四", "五六七。"}},
      // Latin words and numbers stay whole; a list number stays with its item.
      {"进度满100%即可提现", 60, {"进度满", "100%即可", "提现"}},
      {"说明如下1. 签到", 60, {"说明如下", "1. 签到"}},
      // Line breaks of the text are kept.
      {"第一行\n第二行", 60, {"第一行", "第二行"}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, Measure), c.lines) << c.text;
}

}  // namespace
