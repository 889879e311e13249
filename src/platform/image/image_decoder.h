#pragma once
// The game's one image decoder: PNG through libpng and JPEG through libjpeg-turbo, for
// bundled files and network bytes alike. The signature is checked before either library
// sees the bytes, the size is read from the header and refused over kMaxSidePx before any
// pixel memory is taken, and every library error comes back as a message: bad data never
// aborts, exits or loops.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// RGBA8 pixels, rows from the top.
struct DecodedImage {
  int widthPx = 0;
  int heightPx = 0;
  std::vector<uint8_t> rgba;  // widthPx * heightPx * 4 bytes
};

enum class ImageFormat { Unknown, Png, Jpeg };

class ImageDecoder {
 public:
  /// Longest side accepted, in pixels.
  static constexpr int kMaxSidePx = 4096;
  /// Progressive JPEGs with more scans than this are refused: each scan walks the whole
  /// image, so a few kilobytes of scans could otherwise hold a decode for minutes.
  static constexpr int kMaxJpegScans = 500;

  /// The format by its signature; Unknown for anything but PNG and JPEG.
  static ImageFormat Sniff(const uint8_t* bytes, size_t size);
  /// Decodes PNG or JPEG bytes. False with the reason in error (and out left empty).
  static bool Decode(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error);
};

}  // namespace eng
