/*
 * Checks UTF-8 decoding one code point at a time, including malformed input, which yields U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/font_atlas.h"

namespace {

TEST(Utf8, DecodesAndReplacesBadBytes) {
  // A cut-off sequence gives up one byte at a time, so E2 82 yields two replacements, while a
  // complete encoded surrogate is consumed whole and yields one. Literals are split before a
  // letter a because the hex escape would otherwise swallow it.
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  } cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9", {0xE9}},                     // é
      {"\xE2\x82\xAC!", {0x20AC, '!'}},         // €
      {"\xF0\x9F\x9A\x97", {0x1F697}},          // a car
      {"\xC3", {0xFFFD}},                       // cut short
      {"\xE2\x82", {0xFFFD, 0xFFFD}},           // cut short inside
      {"\xFF" "a", {0xFFFD, 'a'}},              // never valid
      {"\xED\xA0\x80", {0xFFFD}},               // a lone surrogate
      {"\xC3" "a", {0xFFFD, 'a'}},              // continuation missing
  };
  for (auto& c : cases) {
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.text.size();) {
      size_t before = i;
      got.push_back(eng::gl::FontAtlas::NextCodepoint(c.text, i));
      // The loop has no increment of its own, so a decoder that failed to advance would spin
      // forever.
      ASSERT_GT(i, before);
      ASSERT_LE(i, c.text.size());
    }
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
}

}  // namespace
