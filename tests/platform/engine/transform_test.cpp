/*
 * Builds small parent-child chains of game objects and checks the world pose read from a transform
 * against hand-worked positions and against the matrix chain. Poses are read between changes, so a
 * value kept from an earlier read would show up as a wrong position. The last test watches the
 * change stamp instead of the pose.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace eng {
namespace {

// The world pose of `t` from the matrices alone: what the cached pose must agree with.
glm::vec3 MatrixPosition(const Transform& t) { return glm::vec3(t.LocalToWorld()[3]); }

// Compares by distance, so the three axes share one tolerance of 1e-4, and a NaN fails because it
// is not less than anything. The failure text prints only the first argument, so the measured
// value goes there.
void ExpectNear(glm::vec3 a, glm::vec3 b) { EXPECT_LT(glm::length(a - b), 1e-4f) << a.x << " " << a.y << " " << a.z; }

class TransformTest : public ::testing::Test {
 protected:
  GameObject* Make(const char* name, GameObject* parent, glm::vec3 pos, glm::vec3 euler = {}, glm::vec3 scale = glm::vec3(1)) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalEulerAngles(euler);
    o->transform().SetLocalScale(scale);
    return o;
  }
  Engine engine;
};

TEST_F(TransformTest, CachedPoseFollowsEveryChangeAbove) {
  GameObject* a = Make("A", nullptr, {1, 0, 0});
  GameObject* b = Make("B", a, {0, 2, 0}, {0, 90, 0});
  GameObject* c = Make("C", b, {0, 0, 3});
  ExpectNear(c->transform().Position(), {4, 2, 0});  // B turns C's +z onto +x

  a->transform().SetLocalPosition({1, 5, 0});
  ExpectNear(c->transform().Position(), {4, 7, 0});
  b->transform().SetLocalEulerAngles({0, 0, 0});
  ExpectNear(c->transform().Position(), {1, 7, 3});
  // The scale stretches the offsets below A but not A's own position: (1,5,0) + 2 * (0,2,3) =
  // (1,9,6).
  a->transform().SetLocalScale(glm::vec3(2));
  ExpectNear(c->transform().Position(), {1, 9, 6});
  ExpectNear(c->transform().LossyScale(), glm::vec3(2));

  // Re-parenting and detaching keep the world pose and refresh the cache below.
  GameObject* d = Make("D", nullptr, {10, 0, 0}, {0, 180, 0});
  c->transform().SetParent(&d->transform());
  ExpectNear(c->transform().Position(), {1, 9, 6});
  // D has no parent, so its move of 10 along x shifts C by the same 10, whatever D's half turn: 1
  // + 10 = 11.
  d->transform().SetLocalPosition({20, 0, 0});
  ExpectNear(c->transform().Position(), {11, 9, 6});
  c->transform().SetParent(nullptr);
  ExpectNear(c->transform().Position(), {11, 9, 6});
  d->transform().SetLocalPosition({0, 0, 0});
  ExpectNear(c->transform().Position(), {11, 9, 6});
}

TEST_F(TransformTest, PoseAgreesWithTheMatrixChain) {
  struct Case {
    const char* what;
    glm::vec3 parentScale, childEuler;
  };
  // Scaling unevenly above a turned child shears it, which one rotation and three scale factors
  // cannot express. The last row therefore needs positions that follow the full matrices.
  const Case cases[] = {
      {"uniform scale", glm::vec3(2), {0, 45, 0}},
      {"non-uniform scale, unturned child", {1, 3, 0.5f}, {0, 0, 0}},
      {"non-uniform scale above a turned child (sheared)", {1, 3, 0.5f}, {30, 45, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GameObject* root = Make("Root", nullptr, {1, 2, 3}, {10, 20, 30}, k.parentScale);
    GameObject* mid = Make("Mid", root, {0.5f, -1, 2}, k.childEuler);
    GameObject* leaf = Make("Leaf", mid, {2, 1, -1}, {5, 0, 0});
    ExpectNear(mid->transform().Position(), MatrixPosition(mid->transform()));
    ExpectNear(leaf->transform().Position(), MatrixPosition(leaf->transform()));
    ExpectNear(leaf->transform().TransformPoint({1, 1, 1}),
               glm::vec3(leaf->transform().LocalToWorld() * glm::vec4(1, 1, 1, 1)));
    ExpectNear(leaf->transform().InverseTransformPoint(leaf->transform().Position()), glm::vec3(0));
    root->transform().SetLocalPosition({-4, 0, 1});
    ExpectNear(leaf->transform().Position(), MatrixPosition(leaf->transform()));
    GameObject::Destroy(root);
    engine.StepFrames(1);
  }
}

TEST_F(TransformTest, WorldChangeStampGrowsWithAnyAncestorsChange) {
  GameObject* a = Make("A", nullptr, {0, 0, 0});
  GameObject* b = Make("B", a, {0, 0, 0});
  uint64_t before = b->transform().WorldChangeStamp();
  // Reading the stamp must not advance it; only then does the growth below prove that A's move
  // reached B.
  EXPECT_EQ(b->transform().WorldChangeStamp(), before);
  a->transform().SetLocalPosition({1, 0, 0});
  EXPECT_GT(b->transform().WorldChangeStamp(), before);
}

}  // namespace
}  // namespace eng
