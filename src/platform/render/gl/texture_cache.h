#pragma once
// GL textures for the textures of materials and sprites, uploaded on first use and again
// when their pixels change; files named by materials are read once.

#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/image/texture.h"

namespace eng::gl {

class TextureCache {
 public:
  ~TextureCache();
  /// The GL texture of an in-memory texture; 0 when it is invalid.
  GLuint Get(const std::shared_ptr<const Texture>& texture, bool repeat);
  /// The GL texture of a PNG below the assets folder; 0 (logged once) when unreadable.
  GLuint GetFile(const std::string& assetPath);
  /// A 1x1 white texture for untextured draws.
  GLuint White();
  /// Drops textures whose source is gone.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    uint64_t revision = 0;
    GLuint id = 0;
  };
  std::unordered_map<const Texture*, Entry> byTexture_;
  std::unordered_map<std::string, std::shared_ptr<const Texture>> files_;
  GLuint white_ = 0;
};

}  // namespace eng::gl
