/*
 * Checks decoding of image bytes in memory into textures and the making of sprites from them. Bad
 * input must give a null result, and bad image data exactly one warning as well.
 */
#include "platform/services/images.h"

#include "services_fixture.h"
#include "support/test_images.h"

namespace {

using eng::Images;

class ImagesTest : public ServicesTest {};

TEST_F(ImagesTest, DecodesAPng) {
  auto t = Images::Decode(SolidPng(3, 2), "mem");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->IsValid());
  EXPECT_EQ(t->widthPx, 3);
  // Four bytes make a pixel, so index 5 is the green of the second pixel.
  EXPECT_EQ(t->rgba[5], 0x80);
}

TEST_F(ImagesTest, BadDataGivesNoTextureAndOneWarning) {
  std::string good = SolidPng(64, 64);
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
    // Cleared for each case, so the single warning counted below belongs to this image.
    log.Clear();
    EXPECT_FALSE(Images::Decode(c.bytes, c.what)) << c.what;
    ASSERT_EQ(log.Entries().size(), 1u) << c.what;
    EXPECT_EQ(log.Entries()[0].level, eng::LogLevel::Warning);
  }
}

TEST_F(ImagesTest, SpritesTakeTheRectangleAndPivotAsked) {
  auto t = Images::Decode(SolidPng(10, 20), "mem");
  auto s = Images::CreateSprite(t, {0, 0, 10, 20}, {0, 0}, "icon");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rectPx, glm::vec4(0, 0, 10, 20));
  EXPECT_EQ(s->pivot, glm::vec2(0, 0));
  // The sprite refers to the texture it was given and not to a copy.
  EXPECT_EQ(s->texture, t);
  EXPECT_FALSE(Images::CreateSprite(nullptr, {0, 0, 1, 1}, {0, 0}));
}

}  // namespace
