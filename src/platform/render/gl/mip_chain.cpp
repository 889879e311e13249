/*
 * Builds mipmap levels with a 2x2 box filter and uploads them to the bound texture, each level
 * made from the one before it.
 */
#include "platform/render/gl/mip_chain.h"

#include <algorithm>

namespace eng::gl {

std::vector<uint8_t> HalveImage(const uint8_t* pixels, int widthPx, int heightPx, int channels) {
  const int w = std::max(1, widthPx / 2), h = std::max(1, heightPx / 2);
  std::vector<uint8_t> out(size_t(w) * h * channels);
  const size_t rowBytes = size_t(widthPx) * channels;
  for (int y = 0; y < h; ++y) {
    // The clamp matters only for a side of 1 pixel, where both samples fall on the same row or
    // column.
    const uint8_t* row0 = pixels + size_t(std::min(2 * y, heightPx - 1)) * rowBytes;
    const uint8_t* row1 = pixels + size_t(std::min(2 * y + 1, heightPx - 1)) * rowBytes;
    uint8_t* dst = out.data() + size_t(y) * w * channels;
    for (int x = 0; x < w; ++x) {
      const size_t c0 = size_t(std::min(2 * x, widthPx - 1)) * channels;
      const size_t c1 = size_t(std::min(2 * x + 1, widthPx - 1)) * channels;
      // Adding 2 before the division rounds to nearest: 10, 10, 11, 11 sum to 42 and give 11.
      for (int c = 0; c < channels; ++c)
        dst[size_t(x) * channels + c] =
            static_cast<uint8_t>((row0[c0 + c] + row0[c1 + c] + row1[c0 + c] + row1[c1 + c] + 2) / 4);
    }
  }
  return out;
}

void UploadMipChain(GLenum internalFormat, GLenum format, int channels, int widthPx, int heightPx,
                    const uint8_t* pixels) {
  // GL expects rows padded to 4 bytes by default, which would skew narrow one-channel levels.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), widthPx, heightPx, 0, format, GL_UNSIGNED_BYTE, pixels);
  std::vector<uint8_t> level;
  int w = widthPx, h = heightPx;
  for (int i = 1; w > 1 || h > 1; ++i) {
    // The new level is complete before it replaces the vector it was read from.
    level = HalveImage(i == 1 ? pixels : level.data(), w, h, channels);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    glTexImage2D(GL_TEXTURE_2D, i, GLint(internalFormat), w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
  }
}

}  // namespace eng::gl
