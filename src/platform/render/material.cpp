/*
 * Reads Material and SkyMaterial values from JSON. Each Parse resolves its input to one JSON
 * object, given inline or in an asset file, then runs a table of key parsers that write into a
 * local value. That value moves to the caller only after the last check, so a failure at any step
 * leaves the caller's value as it was.
 */
#include "platform/render/material.h"

#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/engine/json_parse.h"
#include "platform/engine/whole_file.h"

namespace eng {
namespace {

bool SameColor(const Color& a, const Color& b) { return a == b; }

// A material given as a file name is read from the assets folder; the object found there
// is then parsed exactly like an inline one. Returns the object to parse (j itself, or the
// file's document kept in fileDoc), or nullptr after a failure.
const Json* ResolveDocument(const Json& j, Json& fileDoc, FieldContext& ctx) {
  if (j.is_object()) return &j;
  if (!j.is_string()) {
    ctx.Fail("expected a material object or a material file path");
    return nullptr;
  }
  std::string rel = j.get<std::string>();
  // The test looks for two dots anywhere in the path, so "a..b.json" is refused as well as
  // "../x.json".
  if (rel.empty() || rel.find("..") != std::string::npos) {
    ctx.Fail("material path '" + rel + "' must name a file below the assets folder");
    return nullptr;
  }
  std::string text;
  if (!ReadWholeFile(ctx.AssetPath(rel), text)) {
    ctx.Fail("cannot read material file '" + rel + "'");
    return nullptr;
  }
  // The returned pointer refers to fileDoc, so the caller must keep it alive while parsing. A file
  // that holds just a string is refused, so one material file cannot lead on to another.
  fileDoc = ParseJsonOrDiscarded(text);
  if (fileDoc.is_discarded() || !fileDoc.is_object()) {
    ctx.Fail("material file '" + rel + "' is not a JSON object");
    return nullptr;
  }
  return &fileDoc;
}

using KeyParser = std::function<bool(const Json&)>;

// Parses each key with its parser; unknown keys fail so typos show up at load time.
bool ParseKeys(const Json& doc, std::initializer_list<std::pair<std::string_view, KeyParser>> keys,
               FieldContext& ctx) {
  // The loop walks the document, not the table: a key that is absent runs no parser, and its slot
  // keeps the default.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const KeyParser* parser = nullptr;
    for (auto& [name, p] : keys)
      if (name == it.key()) parser = &p;
    if (!parser) return ctx.Fail("unknown material key '" + it.key() + "'");
    if (!(*parser)(it.value())) return false;
  }
  return true;
}

template <class T>
KeyParser Into(T& slot, FieldContext& ctx) {
  // The parser keeps references to the slot and the context, so it must not outlive either.
  return [&slot, &ctx](const Json& v) { return FieldTraits<T>::Parse(v, slot, ctx); };
}

}  // namespace

// The name is left out, so materials that differ only in name still match. Textures compare by
// pointer: equal pixels in two Texture objects count as different looks.
bool Material::SameLook(const Material& o) const {
  return SameColor(color, o.color) && SameColor(emissive, o.emissive) && unlit == o.unlit &&
         texturePath == o.texturePath && texture == o.texture && textureTiling == o.textureTiling;
}

bool FieldTraits<Material>::Parse(const Json& j, Material& out, FieldContext& ctx) {
  Json fileDoc;
  const Json* doc = ResolveDocument(j, fileDoc, ctx);
  if (!doc) return false;
  Material m;
  if (!ParseKeys(*doc,
                 {{"name", Into(m.name, ctx)},
                  {"color", Into(m.color, ctx)},
                  {"emissive", Into(m.emissive, ctx)},
                  {"unlit", Into(m.unlit, ctx)},
                  {"texture", Into(m.texturePath, ctx)},
                  {"tiling", Into(m.textureTiling, ctx)}},
                 ctx))
    return false;
  if (m.texturePath.find("..") != std::string::npos)
    return ctx.Fail("texture path '" + m.texturePath + "' must name a file below the assets folder");
  out = std::move(m);
  return true;
}

bool FieldTraits<SkyMaterial>::Parse(const Json& j, SkyMaterial& out, FieldContext& ctx) {
  Json fileDoc;
  const Json* doc = ResolveDocument(j, fileDoc, ctx);
  if (!doc) return false;
  SkyMaterial s;
  if (!ParseKeys(*doc,
                 {{"name", Into(s.name, ctx)},
                  {"zenith", Into(s.zenith, ctx)},
                  {"horizon", Into(s.horizon, ctx)},
                  {"ground", Into(s.ground, ctx)},
                  {"sunDirection", Into(s.sunDirection, ctx)},
                  {"sunColor", Into(s.sunColor, ctx)},
                  {"sunSize", Into(s.sunSizeDegrees, ctx)},
                  {"clouds", Into(s.clouds, ctx)},
                  {"cloudColor", Into(s.cloudColor, ctx)}},
                 ctx))
    return false;
  if (s.clouds < 0 || s.clouds > 1) return ctx.Fail("sky 'clouds' must lie in 0..1");
  // The length is tested first because normalizing a zero vector divides by zero. The default
  // (0.3, 0.6, 0.5) has length 0.84 and becomes about (0.36, 0.72, 0.60).
  if (glm::length(s.sunDirection) < 1e-6f) return ctx.Fail("sky 'sunDirection' must not be zero");
  s.sunDirection = glm::normalize(s.sunDirection);
  out = std::move(s);
  return true;
}

}  // namespace eng
