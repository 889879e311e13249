#include "platform/services/images.h"

#include <climits>
#include <fstream>
#include <sstream>

#include <stb_image.h>
#include <cstdlib>

#include "platform/engine/log.h"

// Built into Debian's libstb but left out of its public header.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int strideBytes, int x,
                                                int y, int n, int* outLen);

namespace eng {

std::shared_ptr<Texture> Images::TryDecode(std::string_view bytes, std::string_view source,
                                           std::string& why) {
  if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
    why = Str("image: ", source, ": no image data");
    return nullptr;
  }
  auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  // The header alone tells the size, so an oversized image is refused before any pixel
  // memory is taken.
  if (!stbi_info_from_memory(data, len, &w, &h, &comp)) {
    // stb refuses a header whose pixels would not fit in memory as "too large".
    why = Str("image: ", source, ": not a readable PNG or JPEG image (", stbi_failure_reason(), ")");
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxSidePx || h > kMaxSidePx) {
    why = Str("image: ", source, ": ", w, "x", h, " is larger than ", kMaxSidePx, "x", kMaxSidePx);
    return nullptr;
  }
  stbi_uc* px = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
  if (!px) {
    why = Str("image: ", source, ": cannot decode (", stbi_failure_reason(), ")");
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->widthPx = w;
  t->heightPx = h;
  t->rgba.assign(px, px + size_t(w) * h * 4);
  t->source = std::string(source);
  stbi_image_free(px);
  return t;
}

std::shared_ptr<Texture> Images::Decode(std::string_view bytes, std::string_view source) {
  std::string why;
  auto t = TryDecode(bytes, source, why);
  if (!t) Log::Warning(why);
  return t;
}

std::shared_ptr<Texture> Images::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("image: cannot read " + path);
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return Decode(ss.str(), path);
}

SpriteRef Images::CreateSprite(std::shared_ptr<const Texture> texture, glm::vec4 rectPx, glm::vec2 pivot,
                               std::string name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rectPx = rectPx;
  s->pivot = pivot;
  s->name = std::move(name);
  return s;
}

std::string Images::EncodePng(const Texture& t) {
  if (!t.IsValid()) return "";
  int len = 0;
  unsigned char* png = stbi_write_png_to_mem(t.rgba.data(), t.widthPx * 4, t.widthPx, t.heightPx, 4, &len);
  if (!png) return "";
  std::string out(reinterpret_cast<char*>(png), size_t(len));
  std::free(png);
  return out;
}

}  // namespace eng
