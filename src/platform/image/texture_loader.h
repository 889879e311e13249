#pragma once
// Textures from image files (PNG, JPEG) or from encoded bytes in memory, and sprites for
// scene files. Decoding is the image decoder's, which refuses images over 4096x4096.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/registry.h"
#include "platform/image/image_decoder.h"
#include "platform/image/texture.h"

namespace eng {

class TextureLoader {
 public:
  static constexpr int kMaxSidePx = ImageDecoder::kMaxSidePx;

  /// Decodes encoded image bytes; nullptr with the reason in error.
  static std::shared_ptr<Texture> Decode(const uint8_t* bytes, size_t size, std::string source,
                                         std::string& error);
  /// A texture taking over decoded pixels.
  static std::shared_ptr<Texture> FromImage(DecodedImage image, std::string source);
  /// Reads and decodes a file; files already loaded are shared. nullptr with error.
  static std::shared_ptr<const Texture> LoadFile(const std::string& path, std::string& error);
  /// A texture of one colour (for solid-colour sprites).
  static std::shared_ptr<const Texture> Solid(Color32 color);
};

/// A sprite field in a scene file: null (no sprite); "button.png" (a file below
/// assets/images/, whole); {"file": "atlas.png", "rect": [x, y, w, h], "pivot": [0.5, 0.5]};
/// or {"color": "#rrggbbaa"} (a solid one). A missing or undecodable file fails the load.
template <>
struct FieldTraits<SpriteRef> {
  static bool Parse(const Json& j, SpriteRef& out, FieldContext& ctx);
};

}  // namespace eng
