/*
 * Makes textures from image bytes, files or a plain colour, and parses sprite descriptions from
 * JSON. Parse checks the description, gets its texture from LoadFile or Solid, and wraps it in a
 * sprite covering the whole image, which an optional rect then narrows. LoadFile looks in a cache
 * keyed by path before it reads and decodes. The cache holds weak pointers, so the sprites and
 * other holders decide how long a texture lives.
 */
#include "platform/image/texture_loader.h"

#include <filesystem>
#include <map>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/whole_file.h"
#include "platform/image/image_decoder.h"

namespace eng {
namespace {

// Loaded files by path; a texture no sprite uses any more is read again next time.
std::map<std::string, std::weak_ptr<const Texture>>& Cache() {
  static std::map<std::string, std::weak_ptr<const Texture>> cache;
  return cache;
}

// Names below assets/images/ only: no absolute paths and no way up out of the folder.
bool IsSafeImageName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  // Compares whole path parts, so "a..b.png" passes while "icons/../x.png" is refused.
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

}  // namespace

std::shared_ptr<Texture> TextureLoader::Decode(const uint8_t* bytes, size_t size, std::string source,
                                               std::string& error) {
  DecodedImage image;
  if (!ImageDecoder::Decode(bytes, size, image, error)) return nullptr;
  return FromImage(std::move(image), std::move(source));
}

std::shared_ptr<Texture> TextureLoader::FromImage(DecodedImage image, std::string source) {
  auto t = std::make_shared<Texture>();
  t->widthPx = image.widthPx;
  t->heightPx = image.heightPx;
  t->rgba = std::move(image.rgba);
  t->source = std::move(source);
  return t;
}

std::shared_ptr<const Texture> TextureLoader::LoadFile(const std::string& path, std::string& error) {
  auto& cache = Cache();
  // An expired entry fails to lock and falls through to a fresh read, which replaces it below.
  // Failed loads are not cached, so the next call tries again.
  if (auto it = cache.find(path); it != cache.end())
    if (auto t = it->second.lock()) return t;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    error = "cannot read " + path;
    return nullptr;
  }
  std::shared_ptr<const Texture> t =
      Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path, error);
  if (!t) {
    // Decode gives only the reason, so the path is put in front of it.
    error = path + ": " + error;
    return nullptr;
  }
  cache[path] = t;
  return t;
}

std::shared_ptr<const Texture> TextureLoader::Solid(Color32 c) {
  auto t = std::make_shared<Texture>();
  t->widthPx = t->heightPx = 4;
  // Sixteen pixels of four bytes give the 64 bytes that a 4x4 texture must have to count as valid.
  for (int i = 0; i < 16; ++i) t->rgba.insert(t->rgba.end(), {c.r, c.g, c.b, c.a});
  t->source = "solid colour";
  return t;
}

bool FieldTraits<SpriteRef>::Parse(const Json& j, SpriteRef& out, FieldContext& ctx) {
  // Cleared first, so JSON null succeeds and means no sprite.
  out = nullptr;
  if (j.is_null()) return true;
  // A bare string is shorthand for an object with only "file", so both forms go through the same
  // checks.
  Json desc = j.is_string() ? Json{{"file", j}} : j;
  if (!desc.is_object()) return ctx.Fail("expected an image file name or {\"file\", \"rect\", \"pivot\"}");
  // Unknown keys are refused, so a misspelt "pivot" is reported and not silently replaced by the
  // default.
  for (auto& [key, value] : desc.items())
    if (key != "file" && key != "rect" && key != "pivot" && key != "color")
      return ctx.Fail("unknown key '" + key + "' in a sprite");
  glm::vec2 pivot{0.5f};
  if (desc.contains("pivot") && !FieldTraits<glm::vec2>::Parse(desc["pivot"], pivot, ctx)) return false;
  if (desc.contains("color")) {
    if (desc.contains("file")) return ctx.Fail("a sprite has a file or a colour, not both");
    Color32 c;
    if (!FieldTraits<Color32>::Parse(desc["color"], c, ctx)) return false;
    out = Sprite::Whole(TextureLoader::Solid(c), pivot, "solid");
    return true;
  }
  if (!desc.contains("file") || !desc["file"].is_string()) return ctx.Fail("a sprite needs a \"file\"");
  std::string name = desc["file"].get<std::string>();
  // Checked before the name is joined to the asset path, so a refused name never reaches the file
  // system.
  if (!IsSafeImageName(name)) return ctx.Fail("image '" + name + "' must be a name below assets/images/");
  std::string error;
  auto texture = TextureLoader::LoadFile(ctx.AssetPath("images/" + name), error);
  if (!texture) return ctx.Fail(error);
  out = Sprite::Whole(texture, pivot, name);
  if (desc.contains("rect")) {
    glm::vec4 r;
    if (!FieldTraits<glm::vec4>::Parse(desc["rect"], r, ctx)) return false;
    // The rect may touch the edges but not cross them. In a 64x64 image, x = 32 with width 32 fits
    // exactly, while x = 40 with width 32 reaches 72 and is refused.
    if (r.x < 0 || r.y < 0 || r.z <= 0 || r.w <= 0 || r.x + r.z > texture->widthPx ||
        r.y + r.w > texture->heightPx)
      return ctx.Fail("sprite rect of '" + name + "' lies outside the " + std::to_string(texture->widthPx) +
                      "x" + std::to_string(texture->heightPx) + " image");
    out->rectPx = r;
  }
  return true;
}

}  // namespace eng
