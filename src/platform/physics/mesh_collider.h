#pragma once
// A triangle mesh volume for track pieces. The triangles come from the scene file
// ("vertices" and "triangles") or from a Wavefront OBJ file in the assets ("file").
// Meshes are static or kinematic: a simulated Rigidbody ignores them with a warning.

#include <string>
#include <vector>

#include "platform/physics/collider.h"

namespace eng {

class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;  ///< three vertex indices a triangle
  std::string file;            ///< OBJ file, relative to the assets folder

  void Awake() override;
  ColliderShape Shape() const override;
  /// Reads an OBJ file's vertices and faces (polygons are fanned into triangles).
  static bool LoadObj(const std::string& path, std::vector<glm::vec3>& vertices,
                      std::vector<int>& triangles, std::string& error);
};

}  // namespace eng
