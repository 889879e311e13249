#pragma once
// Surface looks for mesh renderers and the sky box. Plain values, so components hold them
// directly in fields and scene files give them inline or as a file under assets/materials/.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/registry.h"
#include "platform/image/texture.h"

namespace eng {

/// The look of a lit surface: base colour (times the texture), emissive glow.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  Color emissive{0, 0, 0, 1};    ///< added after lighting; black adds nothing
  bool unlit = false;            ///< ignores the light and fog-free emissive look
  std::string texturePath;       ///< an asset path of a PNG, loaded by the renderer on first use
  std::shared_ptr<const Texture> texture;  ///< set in code (wins over texturePath)
  glm::vec2 textureTiling{1, 1};  ///< repeats of the texture across each face

  /// Materials that draw identically share a batch.
  bool SameLook(const Material& o) const;
};

/// A procedural sky: a vertical gradient with a sun disc and optional cloud bands.
struct SkyMaterial {
  std::string name;
  Color zenith{0.22f, 0.45f, 0.85f, 1};
  Color horizon{0.75f, 0.86f, 0.96f, 1};
  Color ground{0.36f, 0.38f, 0.40f, 1};   ///< below the horizon
  glm::vec3 sunDirection{0.3f, 0.6f, 0.5f};  ///< towards the sun, world space
  Color sunColor{1.0f, 0.96f, 0.85f, 1};
  float sunSizeDegrees = 2.5f;
  float clouds = 0.0f;                    ///< cover 0 (clear) .. 1 (overcast)
  Color cloudColor{1, 1, 1, 1};
};

template <>
struct FieldTraits<Material> {
  /// An object {"color", "emissive", "texture", "tiling", "unlit", "name"} or the path of
  /// such an object's JSON file below the assets folder ("materials/asphalt.json").
  static bool Parse(const Json& j, Material& out, FieldContext& ctx);
};

template <>
struct FieldTraits<SkyMaterial> {
  /// An object {"zenith", "horizon", "ground", "sunDirection", "sunColor", "sunSize",
  /// "clouds", "cloudColor", "name"} or the path of such a file ("materials/sky_dusk.json").
  static bool Parse(const Json& j, SkyMaterial& out, FieldContext& ctx);
};

}  // namespace eng
