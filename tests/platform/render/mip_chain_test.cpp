/*
 * Runs a table of small images through HalveImage and compares the returned bytes with values
 * worked out by hand, naming the failing row by its text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/gl/mip_chain.h"

namespace {

TEST(MipChain, HalvesByRoundedMeanOfEachBlock) {
  struct Case {
    const char* what;
    int widthPx, heightPx, channels;
    std::vector<uint8_t> pixels, halved;
  } cases[] = {
      {"2x2 grey", 2, 2, 1, {0, 4, 8, 12}, {6}},
      {"rounds half up", 2, 2, 1, {1, 2, 2, 2}, {2}},
      {"full range without overflow", 2, 2, 1, {255, 255, 255, 255}, {255}},
      {"channels apart", 2, 1, 4, {10, 20, 30, 40, 30, 40, 50, 255}, {20, 30, 40, 148}},
      {"4x2 to 2x1", 4, 2, 1, {0, 0, 100, 100, 0, 0, 100, 100}, {0, 100}},
      {"odd last column left out", 3, 2, 1, {8, 8, 200, 8, 8, 200}, {8}},
      {"a side of 1 stays 1", 1, 4, 1, {0, 10, 20, 30}, {5, 25}},
      {"1x1 stays", 1, 1, 2, {7, 9}, {7, 9}},
  };
  for (const Case& c : cases) {
    // In the four-channel row the last channel is (40 + 255) / 2 = 147.5, expected as 148.
    EXPECT_EQ(eng::gl::HalveImage(c.pixels.data(), c.widthPx, c.heightPx, c.channels), c.halved) << c.what;
  }
}

}  // namespace
