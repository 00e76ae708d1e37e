/*
 * Cuts the buffer into lines and turns "key = value" lines into a map. Both readers advance the
 * same mOffset, so a dictionary read starts where the last read stopped and uses up the rest.
 */
#include "game/rules/common/byte_reader.h"

namespace zorvik {

namespace {
std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}
}  // namespace

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
  int32_t size = static_cast<int32_t>(mBuffer.size());
  // Skips line ends and other control bytes. The unsigned cast keeps UTF-8 bytes, negative as
  // signed char, from counting as control bytes.
  if (skipEmptyLines)
    while (mOffset < size && static_cast<unsigned char>(mBuffer[mOffset]) < 0x20) ++mOffset;
  if (mOffset >= size) return std::nullopt;
  int32_t end = mOffset;
  while (end < size && mBuffer[end] != '\n' && mBuffer[end] != '\r') ++end;
  std::string line = mBuffer.substr(mOffset, end - mOffset);
  // Steps over one end character only; the "\n" of a "\r\n" is left for the next call's skip.
  mOffset = end < size ? end + 1 : size;
  return line;
}

std::map<std::string, std::string> ByteReader::ReadDictionary() {
  std::map<std::string, std::string> entries;
  while (canRead()) {
    auto line = ReadLine();
    if (!line) break;
    if (line->starts_with("//")) continue;
    // Only the first sign splits: "a = b=c" gives key "a" and value "b=c".
    size_t equals = line->find('=');
    if (equals == std::string::npos) continue;
    std::string_view key = Trim(std::string_view(*line).substr(0, equals));
    std::string_view raw = Trim(std::string_view(*line).substr(equals + 1));
    if (key.empty() || raw.empty()) continue;
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
        value += '\n';
        ++i;
      } else {
        value += raw[i];
      }
    }
    entries[std::string(key)] = std::move(value);
  }
  return entries;
}

}  // namespace zorvik
