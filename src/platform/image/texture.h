#pragma once
// Pixel images in memory and the sprites cut from them. Data only: the renderer uploads
// a texture the first time it draws it, so textures work the same in headless runs.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// RGBA8 pixels, rows from the top. Shared by every sprite cut from it.
struct Texture {
  int widthPx = 0;
  int heightPx = 0;
  std::vector<uint8_t> rgba;  // widthPx * heightPx * 4 bytes
  std::string source;         // file or URL it came from, for logs
  uint64_t revision = 1;      // bumped when the pixels change, so the renderer re-uploads

  bool IsValid() const {
    return widthPx > 0 && heightPx > 0 && rgba.size() == size_t(widthPx) * heightPx * 4;
  }
};

/// A rectangle of a texture with a pivot, as UI images and icons show it.
struct Sprite {
  std::shared_ptr<const Texture> texture;
  glm::vec4 rectPx{0};      // x, y (from the bottom-left, as the editor measures), width, height
  glm::vec2 pivot{0.5f};    // 0..1 within the rectangle
  std::string name;

  /// A sprite covering the whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<const Texture> texture, glm::vec2 pivot,
                                       std::string name = "") {
    auto s = std::make_shared<Sprite>();
    s->rectPx = {0, 0, texture ? texture->widthPx : 0, texture ? texture->heightPx : 0};
    s->pivot = pivot;
    s->name = std::move(name);
    s->texture = std::move(texture);
    return s;
  }
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace eng
