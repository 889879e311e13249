#pragma once
// Draws a generated mesh with a material at its object's transform.

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/render/material.h"

namespace eng {

/// Generated shapes, all centred on the object's origin within a box of `size`.
/// Wedge and ramp (the same shape) rise from the -Z end to full height at the +Z end.
enum class MeshKind { Box, Wedge, Cylinder, Sphere, Plane, kCount };

/// "box", "wedge", "ramp", "cylinder", "sphere", "plane"; nullptr-safe name lookups.
bool MeshKindFromName(std::string_view name, MeshKind& out);
const char* MeshKindName(MeshKind kind);

template <>
struct FieldTraits<MeshKind> {
  static bool Parse(const Json& j, MeshKind& out, FieldContext& ctx);
};

class MeshRenderer : public Component {
 public:
  MeshKind mesh = MeshKind::Box;
  glm::vec3 size{1, 1, 1};  ///< metres along local X, Y, Z (the plane ignores Y)
  Material material;
  bool castShadows = true;

  /// Object to world, with the size folded in: maps the unit shape to the world.
  glm::mat4 ShapeToWorld() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
