#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvik::engine {

// A downloaded picture: its encoded bytes and its size in pixels. The front-end turns the bytes
// into a drawable texture; headless runs only need the size.
struct Texture {
  std::string Bytes;
  int Width = 0;
  int Height = 0;
};

// Reads the size out of PNG, JPEG or GIF bytes; none when the bytes are none of these.
std::optional<Texture> DecodeTexture(std::string bytes);

}  // namespace zorvik::engine
