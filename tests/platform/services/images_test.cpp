/*
 * Checks that PNG bytes decode into textures and that sprites can be cut from them. The inputs are
 * built in memory: valid images go through the engine's own encoder, while headers with extreme
 * sizes are put together by hand, so no huge pixel buffer is needed. The log recorded by the
 * fixture shows how often a bad input warns.
 */
#include "platform/services/images.h"

#include "services_fixture.h"

namespace {

using eng::Images;

std::string Png(int w, int h) {
  eng::Texture t;
  t.widthPx = w;
  t.heightPx = h;
  t.rgba.assign(size_t(w) * h * 4, 0x80);
  return Images::EncodePng(t);
}

// Bitwise CRC-32, low bit first. The term 0u - (c & 1u) is all ones when the low bit is set and
// zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(const std::string& data) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A PNG header claiming a size, with no pixel data after it.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  auto be = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  std::string ihdr = "IHDR" + be(w) + be(h) + std::string("\x08\x06\x00\x00\x00", 5);
  uint32_t crc = Crc32(ihdr);
  // The length 13 counts two 4-byte sizes and five more bytes. The checksum covers the chunk's
  // type and data but not its length.
  return s + be(13) + ihdr + be(crc);
}

class ImagesTest : public ServicesTest {};

TEST_F(ImagesTest, DecodesAPng) {
  auto t = Images::Decode(Png(3, 2), "mem");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->IsValid());
  EXPECT_EQ(t->widthPx, 3);
  // At four bytes per pixel, byte 5 is the green channel of the second pixel.
  EXPECT_EQ(t->rgba[5], 0x80);
}

TEST_F(ImagesTest, BadDataGivesNoTextureAndOneWarning) {
  std::string good = Png(64, 64);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "this is not an image"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"huge header", PngHeaderOnly(20000, 20000)},
      {"one side too long", PngHeaderOnly(4097, 1)},
  };
  for (auto& c : cases) {
    // Cleared for each case, so the single entry expected below belongs to this input alone.
    log.Clear();
    EXPECT_FALSE(Images::Decode(c.bytes, c.what)) << c.what;
    ASSERT_EQ(log.Entries().size(), 1u) << c.what;
    EXPECT_EQ(log.Entries()[0].level, eng::LogLevel::Warning);
  }
}

TEST_F(ImagesTest, SpritesTakeTheRectangleAndPivotAsked) {
  auto t = Images::Decode(Png(10, 20), "mem");
  auto s = Images::CreateSprite(t, {0, 0, 10, 20}, {0, 0}, "icon");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rectPx, glm::vec4(0, 0, 10, 20));
  EXPECT_EQ(s->pivot, glm::vec2(0, 0));
  EXPECT_EQ(s->texture, t);
  EXPECT_FALSE(Images::CreateSprite(nullptr, {0, 0, 1, 1}, {0, 0}));
}

}  // namespace
