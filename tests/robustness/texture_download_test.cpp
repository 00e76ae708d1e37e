#include <gtest/gtest.h>

#include <string>

#include "engine/http/texture.h"
#include "robustness/mutator.h"

namespace zorvik::testing {
namespace {

// A downloaded picture is only measured, never drawn from its bytes here: damaged headers must
// give none or a size within the bounds the decoder promises, never a read past the bytes.
TEST(DamagedTextureDownload, DamagedHeadersGiveNoneOrASaneSize) {
  const std::string samples[] = {
      std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29),
      std::string("GIF89a\x40\0\x20\0\0\0\0", 13),
      std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xff\xc0\0\x11\x08\0\x20\0"
                  "\x40\x03",
                  31),
  };
  Mutator mutator(71);
  for (int round = 0; round < 3000; ++round) {
    const std::string& sample = samples[round % 3];
    std::string bytes = round % 7 == 0 ? mutator.RandomBytes(64)
                                       : mutator.DamageBytes(sample).substr(0, mutator.Below(40));
    auto texture = engine::DecodeTexture(bytes);
    if (texture) {
      EXPECT_GT(texture->Width, 0);
      EXPECT_GT(texture->Height, 0);
      EXPECT_LE(texture->Width, 1 << 15);
      EXPECT_LE(texture->Height, 1 << 15);
    }
  }
  auto good = engine::DecodeTexture(samples[0]);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->Width, 64);
  EXPECT_EQ(good->Height, 32);
}

}  // namespace
}  // namespace zorvik::testing
