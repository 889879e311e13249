/*
 * Feeds image files and hand-altered bytes to the decoder and compares the pixels or the error
 * text it returns. Good files must give tightly packed RGBA rows from the top; refused ones must
 * give a reason and leave the image empty. The encoder is checked by decoding its own output, so
 * that test relies on the decoder being right.
 */
#include "platform/image/image_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/image/png_encoder.h"
#include "support/test_images.h"

namespace {

using eng::DecodedImage;
using eng::ImageDecoder;

// An empty fixture is reported here by name but does not stop the test; the caller still gets the
// empty string.
std::string Fixture(const std::string& name) {
  std::string bytes = ImageFixture(name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

bool Decode(const std::string& bytes, DecodedImage& out, std::string& error) {
  return ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
}

struct Pixel {
  int x, y;
  int r, g, b, a;
};

// Sources without transparency must come out with alpha 255. The palette row expects 255,0,0 with
// alpha 0, so a fully transparent pixel keeps its colour instead of being multiplied down to
// black.
TEST(ImageDecoder, DecodesEveryLayoutToRgbaRowsFromTheTop) {
  struct Case {
    const char* file;
    int w, h;
    int tolerance;  // JPEG is lossy
    std::vector<Pixel> pixels;
  } cases[] = {
      {"palette_trns_4x2.png", 4, 2, 0, {{0, 0, 255, 0, 0, 0}, {1, 0, 0, 255, 0, 255}, {0, 1, 255, 255, 255, 255}}},
      {"gray16_4x2.png", 4, 2, 0, {{1, 0, 0x40, 0x40, 0x40, 255}, {3, 1, 255, 255, 255, 255}}},
      {"interlaced_rgb_9x9.png", 9, 9, 0, {{8, 5, 224, 140, 100, 255}, {0, 0, 0, 0, 100, 255}}},
      {"rgb_16x8.jpg", 16, 8, 16, {{2, 4, 230, 30, 20, 255}, {13, 4, 20, 30, 230, 255}}},
      {"gray_8x8.jpg", 8, 8, 16, {{1, 1, 40, 40, 40, 255}, {6, 6, 220, 220, 220, 255}}},
      {"progressive_16x16.jpg", 16, 16, 16, {{2, 12, 230, 30, 20, 255}, {13, 3, 20, 30, 230, 255}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(Decode(Fixture(c.file), img, error)) << error;
    ASSERT_EQ(img.widthPx, c.w);
    ASSERT_EQ(img.heightPx, c.h);
    // The size must be right before any pixel is indexed, hence the asserts: a short buffer would
    // be read past its end below.
    ASSERT_EQ(img.rgba.size(), size_t(c.w) * c.h * 4);
    for (const auto& p : c.pixels) {
      // Four bytes per pixel and no row padding: in the 9x9 image, pixel (8,5) starts at (5 * 9 +
      // 8) * 4 = 212.
      const uint8_t* px = &img.rgba[(size_t(p.y) * c.w + p.x) * 4];
      EXPECT_NEAR(px[0], p.r, c.tolerance) << p.x << "," << p.y;
      EXPECT_NEAR(px[1], p.g, c.tolerance) << p.x << "," << p.y;
      EXPECT_NEAR(px[2], p.b, c.tolerance) << p.x << "," << p.y;
      // Alpha is compared exactly even for JPEG, since the format stores none and the decoder
      // fills it in.
      EXPECT_EQ(px[3], p.a) << p.x << "," << p.y;
    }
  }
}

// A progressive JPEG whose last scan repeats until there are far more scans than any
// encoder writes: each one makes the decoder walk the whole image again.
std::string WithRepeatedLastScan(std::string jpeg, int times) {
  // FF DA starts a scan and FF D9 ends the image. Compressed data escapes its FF bytes, so neither
  // pair turns up inside a scan. Both markers must be present, or the cuts below fail.
  size_t last = jpeg.rfind("\xff\xda");
  size_t end = jpeg.rfind("\xff\xd9");
  std::string scan = jpeg.substr(last, end - last);
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += scan;
  // The copies go in before the end marker, so the decoder meets them as further scans and not as
  // bytes after the image.
  return jpeg.substr(0, end) + repeated + jpeg.substr(end);
}

TEST(ImageDecoder, RefusesHostileAndDamagedDataWithAReason) {
  // The checksum row flips one bit of byte 29. That is the first checksum byte of the header
  // chunk: 8 signature + 4 length + 4 type + 13 data bytes come before it.
  std::string png = Fixture("interlaced_rgb_9x9.png");
  struct Case {
    const char* what;
    std::string bytes;
    std::string errorHas;
  } cases[] = {
      {"Radiance HDR whose RLE run count ends at 0", Fixture("hdr_rle_zero.hdr"), "not a PNG or JPEG image"},
      {"JPEG Huffman table of 272 codes", Fixture("jpeg_huffman_over_256.jpg"), "damaged JPEG"},
      {"PNG cut inside its image data", Fixture("truncated.png"), "damaged PNG"},
      {"PNG header of 20000x20000", Fixture("png_20000x20000.png"), "image of 20000x20000 is over the 4096x4096 limit"},
      {"JPEG header of 20000x20000", Fixture("jpeg_20000x20000.jpg"), "image of 20000x20000 is over the 4096x4096 limit"},
      {"JPEG of 600 extra scans", WithRepeatedLastScan(Fixture("progressive_16x16.jpg"), 600), "more than 500 progressive scans"},
      {"PNG with a broken checksum", png.substr(0, 29) + char(png[29] ^ 1) + png.substr(30), "damaged PNG"},
      {"PNG signature only", png.substr(0, 8), "damaged PNG"},
      {"JPEG start marker only", "\xff\xd8\xff", "damaged JPEG"},
      {"GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00", "not a PNG or JPEG image"},
      {"nothing", "", "no image data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage img;
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, img, error));
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    // A refusal must leave no size behind either, even where the header was read far enough to
    // name 20000x20000 in the error.
    EXPECT_EQ(img.widthPx, 0);
    EXPECT_TRUE(img.rgba.empty());
  }
}

TEST(ImageDecoder, SniffsOnlyPngAndJpegSignatures) {
  auto sniff = [](const std::string& s) {
    return ImageDecoder::Sniff(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  EXPECT_EQ(sniff(Fixture("gray16_4x2.png")), eng::ImageFormat::Png);
  EXPECT_EQ(sniff(Fixture("gray_8x8.jpg")), eng::ImageFormat::Jpeg);
  EXPECT_EQ(sniff("\x89PNG\r\n\x1a"), eng::ImageFormat::Unknown);  // one byte short
  EXPECT_EQ(sniff("BM\x3a\0\0\0"), eng::ImageFormat::Unknown);
  // A null pointer with a length long enough for a signature must be answered without reading it.
  EXPECT_EQ(ImageDecoder::Sniff(nullptr, 8), eng::ImageFormat::Unknown);
}

TEST(PngEncoder, RoundTripsPixelsInEitherRowOrder) {
  // Two rows: red on top, then half-transparent blue.
  std::vector<uint8_t> top = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128};
  // A row is 2 pixels * 4 bytes = 8 bytes, so this puts the blue row first and the red row after
  // it.
  std::vector<uint8_t> bottomUp(top.begin() + 8, top.end());
  bottomUp.insert(bottomUp.end(), top.begin(), top.begin() + 8);
  for (bool flip : {false, true}) {
    std::string png, error;
    ASSERT_TRUE(eng::PngEncoder::Encode(flip ? bottomUp.data() : top.data(), 2, 2, flip, png, error)) << error;
    DecodedImage img;
    ASSERT_TRUE(Decode(png, img, error)) << error;
    // Both inputs show the same picture, so both must decode to the top-down bytes, with the alpha
    // of 128 and its blue unchanged.
    EXPECT_EQ(img.rgba, top) << "bottomUp " << flip;
  }
  std::string png, error;
  EXPECT_FALSE(eng::PngEncoder::Encode(top.data(), 0, 2, false, png, error));
  EXPECT_EQ(error, "bad image size");
}

}  // namespace
