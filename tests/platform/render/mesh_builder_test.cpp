/*
 * Builds each mesh shape and checks its size, normals and triangle winding, then checks the
 * conversion between shape names and kinds.
 */
#include "platform/render/mesh_builder.h"

#include <gtest/gtest.h>

namespace {

class MeshShapes : public ::testing::TestWithParam<eng::MeshKind> {};

TEST_P(MeshShapes, AreClosedUnitShapesWindingOutwards) {
  eng::MeshData m = eng::MeshBuilder::Build(GetParam());
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Starts inverted, so the first vertex sets both bounds.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4);
  }
  EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4);
  EXPECT_NEAR(hi.z - lo.z, 1.0f, 1e-4);
  EXPECT_NEAR(hi.y - lo.y, GetParam() == eng::MeshKind::Plane ? 0.0f : 1.0f, 1e-4);
  glm::vec3 centre = (lo + hi) * 0.5f;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size());
    auto& a = m.vertices[m.indices[i]];
    auto& b = m.vertices[m.indices[i + 1]];
    auto& c = m.vertices[m.indices[i + 2]];
    // The cross product points to the side from which the corners run counterclockwise. Requiring
    // a strictly positive dot product also rejects triangles without area, whose cross product is
    // zero.
    glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
    glm::vec3 n = a.normal + b.normal + c.normal;
    EXPECT_GT(glm::dot(turn, n), 0) << "triangle " << i / 3 << " winds against its normal";
    if (GetParam() != eng::MeshKind::Plane) {
      glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
      // The wedge's slope passes through the centre of its bounding box, so its dot product is
      // about 0. The small negative tolerance absorbs rounding there.
      EXPECT_GE(glm::dot(n, mid - centre), -1e-4) << "triangle " << i / 3 << " faces inwards";
    }
  }
}

// The parameterised test runs only for the kinds listed here, so a new kind has to be added.
INSTANTIATE_TEST_SUITE_P(All, MeshShapes,
                         ::testing::Values(eng::MeshKind::Box, eng::MeshKind::Wedge, eng::MeshKind::Cylinder,
                                           eng::MeshKind::Sphere, eng::MeshKind::Plane));

TEST(MeshKindNames, RampIsTheWedge) {
  eng::MeshKind k;
  ASSERT_TRUE(eng::MeshKindFromName("ramp", k));
  EXPECT_EQ(k, eng::MeshKind::Wedge);
  EXPECT_FALSE(eng::MeshKindFromName("Box", k));
  EXPECT_STREQ(eng::MeshKindName(eng::MeshKind::Cylinder), "cylinder");
}

}  // namespace
