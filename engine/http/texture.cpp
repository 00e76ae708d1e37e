/*
 * Reads width and height from the header of a PNG, JPEG or GIF and keeps the encoded bytes as they
 * are; no pixels are decoded. DecodeTexture tries the three readers in turn, each returning
 * nothing when the signature is not its own, and then checks the size.
 */
#include "engine/http/texture.h"

#include <cstdint>

namespace zorvik::engine {

namespace {

// Each byte shifts the earlier ones up by eight bits: 0x01 0x02 gives 258. There is no bounds
// check, so callers test the length first.
uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

uint32_t LittleEndian16(std::string_view bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) |
         (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

std::optional<std::pair<uint32_t, uint32_t>> PngSize(std::string_view bytes) {
  static constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature (8), the chunk length and type (4 + 4), and width and height (4 +
  // 4).
  if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  return std::pair{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

std::optional<std::pair<uint32_t, uint32_t>> GifSize(std::string_view bytes) {
  if (bytes.size() < 10 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a"))
    return std::nullopt;
  return std::pair{LittleEndian16(bytes, 6), LittleEndian16(bytes, 8)};
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
std::optional<std::pair<uint32_t, uint32_t>> JpegSize(std::string_view bytes) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8)
    return std::nullopt;
  size_t at = 2;
  // Four bytes are needed for the marker and the segment length after it.
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    auto marker = static_cast<unsigned char>(bytes[at + 1]);
    // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone with no length field, so only their two bytes are skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    uint32_t length = BigEndian(bytes, at + 2, 2);
    // The length counts its own two bytes, so a smaller value is malformed.
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie within the range but do not start a frame.
    bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      // JPEG stores the height before the width, after one byte of sample precision.
      return std::pair{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    // The marker's two bytes are not part of length: a length of 16 moves on by 18.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Texture> DecodeTexture(std::string bytes) {
  auto size = PngSize(bytes);
  if (!size) size = JpegSize(bytes);
  if (!size) size = GifSize(bytes);
  // At most 32768 pixels a side, which also lets both sizes fit an int.
  constexpr uint32_t largest = 1u << 15;
  if (!size || size->first == 0 || size->second == 0 || size->first > largest ||
      size->second > largest)
    return std::nullopt;
  return Texture{std::move(bytes), static_cast<int>(size->first), static_cast<int>(size->second)};
}

}  // namespace zorvik::engine
