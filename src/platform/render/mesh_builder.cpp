/*
 * Generates the unit shapes as indexed triangles. Flat faces go through AddFace, while the
 * cylinder's side and the sphere write their own vertices because their normals vary from corner
 * to corner. Each of these paths compares a triangle's cross product with the outward direction
 * and swaps corners where they disagree, so shape code may list corners in either direction around
 * a face. Vertices are not shared between faces, which keeps edges sharp.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

// Adds a flat polygon (a triangle fan, corners in order) whose front is `normal`; flips
// the corner order if needed so that every face winds the same way about its normal.
void AddFace(MeshData& m, std::vector<glm::vec3> corners, glm::vec3 normal,
             const std::vector<glm::vec2>& uvs) {
  // Callers may pass any non-zero length, as the wedge's slope does with (0, 1, -1).
  glm::vec3 n = glm::normalize(normal);
  glm::vec3 turn = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  std::vector<glm::vec2> u = uvs;
  // Corners and uvs are reversed together so that each corner keeps its uv. The plane's first
  // three corners give a turn of (0, -1, 0) against the normal (0, 1, 0), so it is flipped here.
  if (glm::dot(turn, n) < 0) {
    std::reverse(corners.begin(), corners.end());
    std::reverse(u.begin(), u.end());
  }
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (size_t i = 0; i < corners.size(); ++i) m.vertices.push_back({corners[i], n, u[i]});
  // A quad gives triangles 0,1,2 and 0,2,3. The fan covers the outline correctly only when the
  // polygon is convex.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    m.indices.push_back(base);
    m.indices.push_back(base + i);
    m.indices.push_back(base + i + 1);
  }
}

const std::vector<glm::vec2> kQuadUv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

MeshData MeshBuilder::Build(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Wedge: return Wedge();
    case MeshKind::Cylinder: return Cylinder();
    case MeshKind::Sphere: return Sphere();
    case MeshKind::Plane: return Plane();
    case MeshKind::kCount: break;
  }
  // kCount and values outside the enum end up as a box, so the result is never empty.
  return Box();
}

MeshData MeshBuilder::Box() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0);
      n[axis] = sign;
      // The other two axes in cyclic order: for Y (1) they are Z (2) and X (0). The corners then
      // turn about the positive axis, and AddFace reverses them for the negative side.
      int a = (axis + 1) % 3, b = (axis + 2) % 3;
      std::vector<glm::vec3> c(4);
      const float sa[4] = {-h, h, h, -h}, sb[4] = {-h, -h, h, h};
      for (int i = 0; i < 4; ++i) {
        c[i][axis] = sign * h;
        c[i][a] = sa[i];
        c[i][b] = sb[i];
      }
      AddFace(m, c, n, kQuadUv);
    }
  return m;
}

MeshData MeshBuilder::Wedge() {
  MeshData m;
  const float h = 0.5f;
  // Bottom, the tall back at +Z, the slope from the low -Z edge, and two triangular sides.
  AddFace(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0}, kQuadUv);
  AddFace(m, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1}, kQuadUv);
  AddFace(m, {{-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, -1}, kQuadUv);
  const std::vector<glm::vec2> triUv = {{0, 0}, {1, 0}, {1, 1}};
  AddFace(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0}, triUv);
  AddFace(m, {{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0}, triUv);
  return m;
}

MeshData MeshBuilder::Cylinder(int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  auto at = [&](int i) {
    float a = glm::two_pi<float>() * i / segments;
    return glm::vec2(std::cos(a), std::sin(a));
  };
  for (int i = 0; i < segments; ++i) {
    // For the last segment, at(i + 1) comes back round to the start while u1 reaches 1. Sharing
    // the first segment's vertices, whose u is 0, would squeeze the whole texture backwards into
    // that quad.
    glm::vec2 p0 = at(i), p1 = at(i + 1);
    float u0 = float(i) / segments, u1 = float(i + 1) / segments;
    // Side quads carry smooth normals per corner, so they are added directly.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    glm::vec3 n0(p0.x, 0, p0.y), n1(p1.x, 0, p1.y);
    m.vertices.push_back({{p0.x * r, -h, p0.y * r}, n0, {u0, 0}});
    m.vertices.push_back({{p1.x * r, -h, p1.y * r}, n1, {u1, 0}});
    m.vertices.push_back({{p1.x * r, h, p1.y * r}, n1, {u1, 1}});
    m.vertices.push_back({{p0.x * r, h, p0.y * r}, n0, {u0, 1}});
    glm::vec3 turn = glm::cross(m.vertices[base + 1].position - m.vertices[base].position,
                                m.vertices[base + 2].position - m.vertices[base].position);
    // The sum of both normals points out through the middle of the quad. With at least three
    // segments they are at most 120 degrees apart, so the sum cannot vanish.
    bool flip = glm::dot(turn, n0 + n1) < 0;
    uint32_t q[6] = {0, 1, 2, 0, 2, 3};
    if (flip) std::swap(q[1], q[2]), std::swap(q[4], q[5]);
    for (uint32_t k : q) m.indices.push_back(base + k);
  }
  std::vector<glm::vec3> top, bottom;
  std::vector<glm::vec2> uv;
  for (int i = 0; i < segments; ++i) {
    glm::vec2 p = at(i);
    top.push_back({p.x * r, h, p.y * r});
    bottom.push_back({p.x * r, -h, p.y * r});
    // Maps the unit circle into the 0..1 square: the corner at (1, 0) gets uv (1, 0.5).
    uv.push_back(p * 0.5f + 0.5f);
  }
  AddFace(m, top, {0, 1, 0}, uv);
  AddFace(m, bottom, {0, -1, 0}, uv);
  return m;
}

MeshData MeshBuilder::Sphere(int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  MeshData m;
  // Rings run from the bottom (v = 0, y = -0.5) to the top. Both loops include their last step, so
  // the seam column exists twice, with u = 0 and u = 1; the default sphere has 13 * 25 = 325
  // vertices.
  for (int y = 0; y <= rings; ++y) {
    float v = float(y) / rings;
    float theta = v * glm::pi<float>();
    for (int x = 0; x <= segments; ++x) {
      float u = float(x) / segments;
      float phi = u * glm::two_pi<float>();
      glm::vec3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  const uint32_t row = segments + 1;
  for (int y = 0; y < rings; ++y)
    for (int x = 0; x < segments; ++x) {
      // a and b lie on the lower ring, c and d above them. With 24 segments a row is 25 long, so y
      // = 1, x = 2 gives 27, 28, 52 and 53.
      uint32_t a = y * row + x, b = a + 1, c = a + row, d = c + 1;
      glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position,
                pd = m.vertices[d].position;
      auto push = [&](uint32_t i0, uint32_t i1, uint32_t i2, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
        glm::vec3 turn = glm::cross(p1 - p0, p2 - p0);
        if (glm::length(turn) < 1e-12f) return;  // the poles' collapsed triangles
        // The sphere is centred on the origin, so the sum of the corners points outward and serves
        // as the face normal.
        if (glm::dot(turn, p0 + p1 + p2) < 0) std::swap(i1, i2);
        m.indices.insert(m.indices.end(), {i0, i1, i2});
      };
      push(a, c, b, pa, pc, pb);
      push(b, c, d, pb, pc, pd);
    }
  return m;
}

MeshData MeshBuilder::Plane() {
  MeshData m;
  const float h = 0.5f;
  AddFace(m, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 1, 0}, kQuadUv);
  return m;
}

}  // namespace eng
