/*
 * Turns encoded bytes or files into textures, textures into sprites, and textures back into PNG.
 * LoadFile feeds Decode, which wraps TryDecode and logs its reason, and TryDecode leaves the
 * decoding to TextureLoader. No state is kept between calls.
 */
#include "platform/services/images.h"

#include <fstream>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/image/png_encoder.h"
#include "platform/image/texture_loader.h"

namespace eng {

std::shared_ptr<Texture> Images::TryDecode(std::string_view bytes, std::string_view source,
                                           std::string& why) {
  // One decoder for the whole game: the UI's, which refuses oversized images from the
  // header before any pixel memory is taken.
  std::string error;
  auto t = TextureLoader::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 std::string(source), error);
  // Written only on failure; after a success the caller's text is as it was.
  if (!t) why = Str("image: ", source, ": ", error);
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
    // Only the unreadable file is logged here; Decode logs its own failures, so each gives one
    // line.
    Log::Warning("image: cannot read " + path);
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return Decode(ss.str(), path);
}

SpriteRef Images::CreateSprite(std::shared_ptr<const Texture> texture, glm::vec4 rectPx, glm::vec2 pivot,
                               std::string name) {
  // A null texture gives a null sprite, so the result of a failed decode can be passed straight
  // in.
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
  std::string out, error;
  if (!PngEncoder::Encode(t.rgba.data(), t.widthPx, t.heightPx, false, out, error)) return "";
  return out;
}

}  // namespace eng
