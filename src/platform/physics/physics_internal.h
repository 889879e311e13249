#pragma once
// Private to the physics library: the simulation objects behind the components.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng::detail {

// Broadphase groups: only pairs that involve a body are ever looked at.
constexpr int kGroupBody = 1;
constexpr int kGroupScenery = 2;
constexpr int kGroupTrigger = 16;
constexpr int kMaskBody = kGroupBody | kGroupScenery | kGroupTrigger;
constexpr int kMaskScenery = kGroupBody;
constexpr int kMaskTrigger = kGroupBody;

struct BodySlot;

struct ColliderSlot {
  uint32_t id = 0;
  Ref<Collider> collider;
  BodySlot* body = nullptr;  // set when the collider is part of a body's compound
  // Own simulation object when the collider is static scenery or a trigger.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btRigidBody> object;
  std::vector<int> meshIndices;  // copies that outlive field edits
  std::vector<btScalar> meshVertices;
  uint64_t stamp = 0;
  glm::vec3 scale{1.0f};
  bool moving = false;  // has moved once: kinematic from then on
  // A moving piece far from every body rests in the simulation (asleep) while its
  // transform goes on moving; `pose` holds where it really is, and it is brought there
  // before anything can touch it (a body comes near, or a ray passes it).
  bool asleep = false;
  bool poseDirty = false;
  btTransform pose = btTransform::getIdentity();
  float radius = 0;  // bounding sphere of the shape, metres
  // While asleep the pose is looked at only every few steps, as often as the piece's
  // speed and its distance from the nearest body require.
  int recheckIn = 0;
  float drift = 0;  // metres the piece may have moved since `pose` was taken
  float speed = 0;  // metres per second, as last measured
  int stepsSincePose = 0;
};

struct BodySlot {
  uint32_t id = 0;
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> parts;
  std::vector<std::unique_ptr<btCollisionShape>> partShapes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> partMeshes;
  uint64_t stamp = 0;
  float radius = 0;  // bounding sphere of the compound, metres
};

btTransform ToBt(const glm::vec3& p, const glm::quat& q);
inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

/// World pose without scale, composed along the parent chain.
void WorldPose(const Transform& t, glm::vec3& position, glm::quat& rotation);
void WorldPose(const Transform& t, glm::vec3& position, glm::quat& rotation, glm::vec3& lossyScale);

}  // namespace eng::detail
