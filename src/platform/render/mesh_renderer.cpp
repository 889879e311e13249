/*
 * Maps shape names to MeshKind and back, parses the kind from scene JSON, and keeps enabled
 * renderers listed in the current RenderWorld. ShapeToWorld supplies the matrix that places the
 * unit mesh in the scene.
 */
#include "platform/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/render_world.h"

namespace eng {
namespace {
// Indexed by MeshKind, so the order must follow the enum.
constexpr const char* kNames[] = {"box", "wedge", "cylinder", "sphere", "plane"};
}

bool MeshKindFromName(std::string_view name, MeshKind& out) {
  // An alias on input only: MeshKindName gives "wedge" back.
  if (name == "ramp") name = "wedge";
  for (int i = 0; i < static_cast<int>(MeshKind::kCount); ++i)
    if (name == kNames[i]) {
      out = static_cast<MeshKind>(i);
      return true;
    }
  return false;
}

const char* MeshKindName(MeshKind kind) {
  int i = static_cast<int>(kind);
  return i >= 0 && i < static_cast<int>(MeshKind::kCount) ? kNames[i] : "?";
}

bool FieldTraits<MeshKind>::Parse(const Json& j, MeshKind& out, FieldContext& ctx) {
  if (j.is_string() && MeshKindFromName(j.get<std::string>(), out)) return true;
  return ctx.Fail("expected one of box, wedge, ramp, cylinder, sphere, plane");
}

glm::mat4 MeshRenderer::ShapeToWorld() const {
  glm::vec3 s = size;
  // A plane given a Y size of 0 would otherwise get a matrix without an inverse, which
  // FindGroundBelow needs.
  if (mesh == MeshKind::Plane) s.y = 1;
  // The size applies first, along the object's local axes, before its own transform.
  return glm::scale(transform().LocalToWorld(), s);
}

void MeshRenderer::OnEnable() { RenderWorld::Current().Add(this); }
void MeshRenderer::OnDisable() { RenderWorld::Current().Remove(this); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::MeshRenderer, "MeshRenderer", [](eng::ClassBuilder<eng::MeshRenderer>& c) {
  c.Field("mesh", &eng::MeshRenderer::mesh)
      .Field("size", &eng::MeshRenderer::size)
      .Field("material", &eng::MeshRenderer::material)
      .Field("castShadows", &eng::MeshRenderer::castShadows);
})
