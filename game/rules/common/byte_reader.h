#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// Reads the localisation text format: one "key = value" entry per line, "//" comments,
// "\n" in a value for a line break, later keys replacing earlier ones.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : mBuffer(bytes) {}

  bool canRead() const { return mOffset < static_cast<int32_t>(mBuffer.size()); }
  std::optional<std::string> ReadLine(bool skipEmptyLines = true);
  std::map<std::string, std::string> ReadDictionary();

 private:
  std::string mBuffer;
  int32_t mOffset = 0;
};

}  // namespace zorvik
