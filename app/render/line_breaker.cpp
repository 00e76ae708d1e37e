/*
 * Splits text at its newlines into paragraphs, cuts each into pieces that must stay whole, and
 * fills lines with them greedily by measured width. When a piece does not fit, CarriedDown decides
 * how many pieces leave the full line with it, so that the punctuation rules hold. After a
 * paragraph is filled, its last line may draw pieces from the line above. Nothing is kept between
 * calls, and widths come solely from the caller's measure.
 */
#include "app/render/line_breaker.h"

#include <cctype>

namespace zorvik::app {

namespace {

using Line = std::vector<std::string>;

size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  // A stray continuation byte or a bad lead counts as one byte, so Pieces still moves forward on
  // broken UTF-8.
  return 1;
}

bool IsWordByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 0x80 && (std::isalnum(u) || c == '.' || c == '%' || c == '/' || c == '+' || c == '-' ||
                      c == ':' || c == '_');
}

// Pieces a line may break between: one Chinese character or mark, a Latin word or number
// with the marks inside and after it, or a space.
Line Pieces(std::string_view text) {
  Line pieces;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = at;
    if (IsWordByte(text[at])) {
      while (end < text.size() && IsWordByte(text[end])) ++end;
    } else {
      end = std::min(text.size(), at + CodePointLength(static_cast<unsigned char>(text[at])));
    }
    pieces.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return pieces;
}

bool IsClosing(const std::string& piece) {
  static const char* const marks[] = {"。", "，", "、", "！", "？", "）", "」", "』",
                                      "】", "》", "；", "：", "…",  "”",  "’",  "·",
                                      ",",  ".",  "!",  "?",  ")",  ";",  ":",  "%"};
  for (const char* mark : marks)
    if (piece == mark) return true;
  return false;
}

bool IsOpening(const std::string& piece) {
  static const char* const marks[] = {"（", "「", "『", "【", "《", "“", "‘", "("};
  for (const char* mark : marks)
    if (piece == mark) return true;
  return false;
}

bool IsListNumber(const std::string& piece) {
  if (piece.size() < 2 || piece.back() != '.') return false;
  for (size_t i = 0; i + 1 < piece.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(piece[i]))) return false;
  return true;
}

bool IsSpace(const std::string& piece) {
  return piece == " ";
}

std::string Join(const Line& line) {
  std::string text;
  for (const std::string& piece : line) text += piece;
  return text;
}

// Pieces at the end of `line` that may not stay there, with the piece that follows them:
// how many to carry to the next line.
size_t CarriedDown(const Line& line, const std::string& next) {
  // For the line 我（好 followed by ）, the closing mark first carries 好 down; the line would then end
  // in （, so that goes too and carry becomes 3 - 1 = 2.
  size_t carry = 0;
  if (IsClosing(next)) carry = 1;
  // A list number or an opening mark stays with what follows it.
  size_t end = line.size() - carry;
  while (end > 0 && IsSpace(line[end - 1])) --end;
  if (end > 0 && (IsOpening(line[end - 1]) || IsListNumber(line[end - 1])))
    carry = line.size() - (end - 1);
  // Carrying every piece would leave an empty line behind, so in that case nothing is carried and
  // the punctuation rule gives way.
  return carry < line.size() ? carry : 0;
}

size_t Letters(const Line& line) {
  size_t letters = 0;
  for (const std::string& piece : line)
    if (!IsClosing(piece) && !IsSpace(piece)) ++letters;
  return letters;
}

void BreakParagraph(std::string_view text, int width,
                    const std::function<int(const std::string&)>& measure,
                    std::vector<std::string>& out) {
  std::vector<Line> lines;
  Line current;
  for (std::string& piece : Pieces(text)) {
    if (current.empty() && IsSpace(piece) && !lines.empty()) continue;
    Line tried = current;
    tried.push_back(piece);
    // An empty line takes its first piece whatever the width, so an overlong word is not split and
    // sticks out instead.
    if (current.empty() || measure(Join(tried)) <= width) {
      current = std::move(tried);
      continue;
    }
    // With room for four characters, 我们走吧。 overflows at the full stop: one piece is carried, which
    // gives 我们走 and then 吧。 on the next line.
    size_t carry = CarriedDown(current, piece);
    Line next(current.end() - static_cast<std::ptrdiff_t>(carry), current.end());
    current.resize(current.size() - carry);
    while (!current.empty() && IsSpace(current.back())) current.pop_back();
    lines.push_back(std::move(current));
    if (!IsSpace(piece) || !next.empty()) next.push_back(std::move(piece));
    current = std::move(next);
  }
  // An empty paragraph still yields one empty line, which keeps blank lines in the text.
  if (!current.empty() || lines.empty()) lines.push_back(std::move(current));

  // A lone word on the last line takes characters from the line above until it has company.
  while (lines.size() >= 2 && Letters(lines.back()) <= 2 && lines[lines.size() - 2].size() > 3) {
    // With room for five characters, 今天天气好 above a lone 啊 first gives up 好, then 气, and ends as
    // 今天天 and 气好啊. The loop stops there because the last line has three letters; it also stops
    // once the line above is down to three pieces.
    Line& above = lines[lines.size() - 2];
    Line& last = lines.back();
    // Closing marks are taken together with the piece before them, so the last line does not come
    // to start with one; at least one piece stays above.
    size_t take = 1;
    while (take < above.size() - 1 && IsClosing(above[above.size() - take])) ++take;
    Line moved(above.end() - static_cast<std::ptrdiff_t>(take), above.end());
    moved.insert(moved.end(), last.begin(), last.end());
    if (measure(Join(moved)) > width) break;
    above.resize(above.size() - take);
    last = std::move(moved);
  }
  for (const Line& line : lines) out.push_back(Join(line));
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (width <= 0)
      lines.emplace_back(paragraph);
    else
      BreakParagraph(paragraph, width, measure, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace zorvik::app
