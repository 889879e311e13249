#pragma once
// Mipmaps made on the CPU. The driver's own glGenerateMipmap draws each level through a
// blit shader, which Mesa's software renderer compiles afresh per pixel format at the
// first use: tens of milliseconds each at start, against well under one for a box filter.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace eng::gl {

/// The next smaller level of an image of `channels` bytes a pixel, rows packed: each texel
/// the rounded mean of the 2x2 block it covers. The level is max(1, w / 2) x max(1, h / 2),
/// so a last odd row or column is left out, and a side of 1 pixel stays 1.
std::vector<uint8_t> HalveImage(const uint8_t* pixels, int widthPx, int heightPx, int channels);

/// Uploads `pixels` and every smaller level down to 1x1 into the bound GL_TEXTURE_2D, one
/// byte a channel, rows packed.
void UploadMipChain(GLenum internalFormat, GLenum format, int channels, int widthPx, int heightPx,
                    const uint8_t* pixels);

}  // namespace eng::gl
