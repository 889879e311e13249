// The image decoder on arbitrary bytes, as a download from anywhere may hand it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::DecodedImage image;
  std::string error;
  if (eng::ImageDecoder::Decode(data, size, image, error)) {
    // A decoded image is exactly as large as it says.
    if (image.widthPx <= 0 || image.heightPx <= 0 || image.widthPx > eng::ImageDecoder::kMaxSidePx ||
        image.heightPx > eng::ImageDecoder::kMaxSidePx ||
        image.rgba.size() != size_t(image.widthPx) * size_t(image.heightPx) * 4)
      __builtin_trap();
  } else if (error.empty() || !image.rgba.empty()) {
    __builtin_trap();
  }
  return 0;
}
