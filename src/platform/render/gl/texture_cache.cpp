/*
 * Keeps a GL texture for each in-memory texture it is asked for, keyed by the source's address,
 * with a weak reference and a revision that tell when the pixels must be uploaded again. Get makes
 * that check; GetFile adds a cache of decoded files by path and passes its result to Get. Collect
 * deletes entries whose source has gone. A GL context must be current for uploads and deletions,
 * the destructor's included.
 */
#include "platform/render/gl/texture_cache.h"

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/image/texture_loader.h"
#include "platform/render/gl/mip_chain.h"

namespace eng::gl {
namespace {

constexpr int kMaxTextureSidePx = 4096;

GLuint Upload(const Texture& t, bool repeat, GLuint id) {
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are stored from the top; GL counts from the bottom, so sprites flip v when drawing.
  UploadMipChain(GL_RGBA8, GL_RGBA, 4, t.widthPx, t.heightPx, t.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [k, e] : byTexture_) glDeleteTextures(1, &e.id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::shared_ptr<const Texture>& texture, bool repeat) {
  if (!texture || !texture->IsValid() || texture->widthPx > kMaxTextureSidePx ||
      texture->heightPx > kMaxTextureSidePx)
    return 0;
  Entry& e = byTexture_[texture.get()];
  // The expiry test matters because a new texture may be allocated at a freed one's address with
  // the same revision; without it the old pixels would be returned.
  if (e.id && e.revision == texture->revision && !e.source.expired()) return e.id;
  e.source = texture;
  e.revision = texture->revision;
  e.id = Upload(*texture, repeat, e.id);
  return e.id;
}

GLuint TextureCache::GetFile(const std::string& assetPath) {
  auto it = files_.find(assetPath);
  if (it == files_.end()) {
    std::string error;
    std::shared_ptr<const Texture> loaded = TextureLoader::LoadFile(App::AssetPath(assetPath), error);
    if (!loaded) Log::Warning("render: cannot read texture '" + assetPath + "': " + error);
    // A failed load is stored as null too, so later calls return 0 without reading or logging
    // again.
    it = files_.emplace(assetPath, std::move(loaded)).first;
  }
  return it->second ? Get(it->second, true) : 0;
}

GLuint TextureCache::White() {
  if (!white_) {
    Texture t;
    t.widthPx = t.heightPx = 1;
    t.rgba = {255, 255, 255, 255};
    white_ = Upload(t, true, 0);
  }
  return white_;
}

void TextureCache::Collect() {
  for (auto it = byTexture_.begin(); it != byTexture_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = byTexture_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng::gl
