/*
 * Supplies a triangle mesh as a collider shape, either from lists set in the scene or from an OBJ
 * file. Awake fills the component's vectors from the file when the scene gave no vertices, and
 * Shape then hands out pointers to those vectors, so loading has to come before the shape is
 * built. The OBJ reader works on local lists and hands them over at the end, so a failed load
 * leaves the component as it was. The registration at the end ties the scene's field names to the
 * members.
 */
#include "platform/physics/mesh_collider.h"

#include <fstream>
#include <sstream>

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/engine/registry.h"

namespace eng {

void MeshCollider::Awake() {
  if (file.empty() || !vertices.empty()) return;
  std::string error;
  if (!LoadObj(App::AssetPath(file), vertices, triangles, error))
    Log::Error(Str("physics: mesh collider on '", transform().Path(), "': ", error));
}

// The pointers are good while this collider lives. MakeShape copies the data, so later edits to
// the vectors reach the world when the shape is next built.
ColliderShape MeshCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.vertices = &vertices;
  s.triangles = &triangles;
  return s;
}

bool MeshCollider::LoadObj(const std::string& path, std::vector<glm::vec3>& outVertices,
                           std::vector<int>& outTriangles, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::vector<glm::vec3> verts;
  std::vector<int> tris;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string kind;
    ls >> kind;
    if (kind == "v") {
      glm::vec3 v;
      std::string x, y, z;
      if (!(ls >> x >> y >> z) || !ParseNumber(x, v.x) || !ParseNumber(y, v.y) || !ParseNumber(z, v.z)) {
        error = Str(path, ":", lineNo, ": bad vertex");
        return false;
      }
      verts.push_back(v);
    } else if (kind == "f") {
      std::vector<int> face;
      std::string tok;
      while (ls >> tok) {
        // "7", "7/1" or "7/1/3": the first number is the vertex, negative counts back.
        int idx = 0;
        if (!ParseNumber(std::string_view(tok).substr(0, tok.find('/')), idx)) {
          error = Str(path, ":", lineNo, ": bad face index '", tok, "'");
          return false;
        }
        // Counts back from the vertices read so far: after 8 of them, -1 becomes 8, stored as 7.
        // Zero fails the range test below, as does a vertex defined further down.
        if (idx < 0) idx = static_cast<int>(verts.size()) + idx + 1;
        if (idx < 1 || idx > static_cast<int>(verts.size())) {
          error = Str(path, ":", lineNo, ": face index out of range");
          return false;
        }
        face.push_back(idx - 1);
      }
      // A fan around the first corner: 0,1,2,3 gives (0,1,2) and (0,2,3). Fewer than three corners
      // add nothing.
      for (size_t i = 1; i + 1 < face.size(); ++i) tris.insert(tris.end(), {face[0], face[i], face[i + 1]});
    }
  }
  if (tris.empty()) {
    error = path + ": no faces";
    return false;
  }
  outVertices = std::move(verts);
  outTriangles = std::move(tris);
  return true;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::MeshCollider, "MeshCollider", [](eng::ClassBuilder<eng::MeshCollider>& c) {
  c.Field("vertices", &eng::MeshCollider::vertices)
      .Field("triangles", &eng::MeshCollider::triangles)
      .Field("file", &eng::MeshCollider::file)
      .Field("center", &eng::MeshCollider::center)
      .Field("isTrigger", &eng::MeshCollider::isTrigger)
      .Field("friction", &eng::MeshCollider::friction)
      .Field("bounciness", &eng::MeshCollider::bounciness);
})
