// The date text format of saves, logs and the server's records: the tokens yyyy MM dd HH mm ss.
#include <optional>
#include <string>
#include <string_view>

#include "engine/calendar.h"
#include "engine/date_time.h"

namespace zorvik::engine {

namespace {

// Pads with zeros but never shortens: 7 in two digits is "07", while 12345 in four stays "12345".
void AppendNumber(std::string& out, int value, int digits) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < digits) out.append(digits - text.size(), '0');
  out += text;
}

struct Token {
  std::string_view Text;
  int Digits;
};
// The order must match the values arrays in ToString and ParseExact, which are indexed by a
// token's position here. Case matters: MM is the month, mm the minute.
constexpr Token Tokens[] = {{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}};

// substr stops at the end of the format, so a cut-off token such as a lone "M" doesn't match and
// is treated as literal text.
const Token* TokenAt(std::string_view format, size_t at) {
  for (const Token& token : Tokens)
    if (format.substr(at, token.Text.size()) == token.Text) return &token;
  return nullptr;
}

}  // namespace

std::string DateTime::ToString(std::string_view format) const {
  calendar::CivilDate date = calendar::CivilFromDays(calendar::DaysOf(Ticks));
  const int values[] = {date.Year, date.Month, date.Day, Hour(), Minute(), Second()};
  std::string out;
  out.reserve(format.size() + 4);
  for (size_t at = 0; at < format.size();) {
    const Token* token = TokenAt(format, at);
    if (token == nullptr) {
      out.push_back(format[at++]);
      continue;
    }
    AppendNumber(out, values[token - Tokens], token->Digits);
    at += token->Text.size();
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  // Fields the format leaves out keep these defaults: "0730" read with "HHmm" becomes 07:30 on day
  // 1 of month 1, year 1.
  int values[] = {1, 1, 1, 0, 0, 0};
  size_t read = 0;
  for (size_t at = 0; at < format.size();) {
    const Token* token = TokenAt(format, at);
    if (token == nullptr) {
      if (read >= text.size() || text[read] != format[at]) return std::nullopt;
      ++read;
      ++at;
      continue;
    }
    // read never passes text.size(), so the unsigned subtraction can't wrap. Exactly Digits
    // characters are taken, which lets tokens follow each other without separators.
    if (text.size() - read < static_cast<size_t>(token->Digits)) return std::nullopt;
    int value = 0;
    for (int i = 0; i < token->Digits; ++i) {
      char c = text[read++];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    values[token - Tokens] = value;
    at += token->Text.size();
  }
  // Text left over after the format ends is refused.
  if (read != text.size()) return std::nullopt;
  auto [year, month, day, hour, minute, second] = values;
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  return FromParts(year, month, day, hour, minute, second);
}

}  // namespace zorvik::engine
