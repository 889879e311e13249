#pragma once
// Vertex data of the generated shapes, at unit size (the box [-0.5, 0.5]^3; the plane
// at y = 0). Renderers scale them by their size. Faces wind counter-clockwise seen from
// outside in a right-handed frame, which is clockwise on screen in our left-handed world.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace eng {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  ///< triangles
};

class MeshBuilder {
 public:
  static MeshData Build(MeshKind kind);
  static MeshData Box();
  static MeshData Wedge();
  static MeshData Cylinder(int segments = 24);
  static MeshData Sphere(int rings = 12, int segments = 24);
  static MeshData Plane();
};

}  // namespace eng
