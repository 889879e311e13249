#pragma once
// PNG and JPEG into textures (the one image decoder) and sprites. Images over kMaxSidePx on a side, or
// that fail to decode, yield null and one warning line.

#include <memory>
#include <string>
#include <string_view>

#include "platform/image/texture.h"
#include "platform/image/texture_loader.h"

namespace eng {

class Images {
 public:
  static constexpr int kMaxSidePx = TextureLoader::kMaxSidePx;

  /// Decodes encoded bytes; source names them in the warning.
  static std::shared_ptr<Texture> Decode(std::string_view bytes, std::string_view source);
  /// Decodes without logging; why says what failed.
  static std::shared_ptr<Texture> TryDecode(std::string_view bytes, std::string_view source,
                                            std::string& why);
  static std::shared_ptr<Texture> LoadFile(const std::string& path);
  /// A sprite of a rectangle (pixels from the bottom-left) with a pivot (0..1 in the rectangle).
  static SpriteRef CreateSprite(std::shared_ptr<const Texture> texture, glm::vec4 rectPx,
                                glm::vec2 pivot, std::string name = "");
  /// PNG bytes of a texture (tests, screenshots); empty for an invalid texture.
  static std::string EncodePng(const Texture& texture);
};

}  // namespace eng
