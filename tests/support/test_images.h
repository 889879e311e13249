#pragma once
// Images for tests: small encoded PNGs, a PNG header that claims any size, and the
// decoder's fixture files.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/services/images.h"

/// A w x h PNG whose every channel of every pixel holds value.
inline std::string SolidPng(int w, int h, uint8_t value = 0x80) {
  eng::Texture t;
  t.widthPx = w;
  t.heightPx = h;
  t.rgba.assign(size_t(w) * size_t(h) * 4, value);
  return eng::Images::EncodePng(t);
}

/// A PNG signature and header chunk (with its checksum) claiming w x h, and no pixel data:
/// what a size check reads before any decoding.
inline std::string PngHeaderOnly(uint32_t w, uint32_t h) {
  auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  const std::string ihdr = "IHDR" + be(w) + be(h) + std::string("\x08\x06\x00\x00\x00", 5);
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : ihdr) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + ihdr + be(~crc);
}

/// The bytes of a file in tests/platform/image/fixtures/ (empty when it is missing).
inline std::string ImageFixture(const std::string& name) {
  std::ifstream in(std::string(SKYWAY_SOURCE_DIR) + "/tests/platform/image/fixtures/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
