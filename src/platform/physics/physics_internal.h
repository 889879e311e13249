#pragma once
// Private to the physics library: the simulation objects behind the components and the
// world's state, shared by its parts (physics_world.cpp the public operations,
// bullet_bridge.cpp shapes and bodies, scenery_culler.cpp resting pieces far from any body,
// trigger_pairs.cpp trigger enter and exit events).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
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

enum SlotKind { kKindCollider = 1, kKindBody = 2 };

struct BodySlot;

/// Where a held object that moves really is while its simulation object rests, and how
/// soon that needs looking at again. Moving scenery and kinematic bodies both use it.
struct RestState {
  // A moving piece far from everything that could touch it rests (asleep) while its
  // transform goes on moving; `pose` holds where it really is, and it is brought there
  // before anything can touch it (a body comes near, or a ray passes). A resting piece is
  // out of the simulation's world, so that the world's passes over its objects cost
  // nothing for the many pieces that rest; it keeps its simulation object for its return.
  bool asleep = false;
  bool poseDirty = false;
  btTransform pose = btTransform::getIdentity();
  // While asleep the pose is looked at only every few steps, as often as the piece's
  // speed and its distance from the nearest body require.
  int recheckIn = 0;
  float drift = 0;  // metres the piece may have moved since `pose` was taken
  float speed = 0;  // metres per second, as last measured
  int stepsSincePose = 0;
};

struct ColliderSlot : RestState {
  uint32_t id = 0;  // index and generation in the world's collider table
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
  bool listedStatic = false;  // in the world's list of static pieces
  bool movingTrigger = false;  // counted in the world's moving triggers
  float radius = 0;     // bounding sphere of the shape, metres
};

struct BodySlot : RestState {
  uint32_t id = 0;  // index and generation in the world's body table
  Ref<Rigidbody> rigidbody;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> parts;
  std::vector<std::unique_ptr<btCollisionShape>> partShapes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> partMeshes;
  uint64_t stamp = 0;
  float radius = 0;  // bounding sphere of the compound, metres
};

/// Slots by id: the low 20 bits an index into the table, the high 12 a generation that
/// changes whenever the index is reused, so a stale id finds nothing.
template <class Slot>
class SlotTable {
 public:
  Slot& Create() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(entries_.size());
      entries_.push_back({});
    }
    Entry& e = entries_[index];
    e.slot = std::make_unique<Slot>();
    e.slot->id = (e.generation << kIndexBits) | index;
    ++live_;
    return *e.slot;
  }
  void Destroy(const Slot& s) {
    uint32_t index = s.id & kIndexMask;
    Entry& e = entries_[index];
    e.slot.reset();
    e.generation = (e.generation + 1) & kGenerationMask;
    free_.push_back(index);
    --live_;
  }
  /// The table index in an id: slots in index order are the order ForEach visits.
  static uint32_t IndexOf(uint32_t id) { return id & kIndexMask; }
  Slot* Find(uint32_t id) const {
    uint32_t index = id & kIndexMask;
    if (index >= entries_.size()) return nullptr;
    const Entry& e = entries_[index];
    return e.slot && e.slot->id == id ? e.slot.get() : nullptr;
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const Entry& e : entries_)
      if (e.slot) f(*e.slot);
  }
  size_t Count() const { return live_; }

 private:
  static constexpr uint32_t kIndexBits = 20;
  static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
  struct Entry {
    std::unique_ptr<Slot> slot;
    uint32_t generation = 0;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

inline bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Skips pairs of two held objects (scenery against a kinematic car) unless one is a
// trigger, which must see kinematic bodies too (the car carried by a platform).
class FilteredDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

/// A sphere that something may reach within the coming step.
struct Probe {
  btVector3 centre;
  float radius;
};

btTransform ToBt(const glm::vec3& p, const glm::quat& q);
inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

/// A collider's simulation pose (its centre offset applied, no scale); the lossy scale too.
btTransform ColliderPose(const Collider& c, glm::vec3* scaleOut = nullptr);
/// A body's centre-of-mass frame in the world.
void BodyFrame(const Rigidbody& rb, glm::vec3& p, glm::quat& q);

/// Brings a resting body to where its transform is, if it rests (before it is read).
void WakeIfResting(BodySlot* s);

}  // namespace eng::detail

namespace eng {

namespace detail {
// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms,
// some 4 MB that every world writes through when it starts. Pairs with a body are few
// here; past the pools Bullet takes memory from the heap, so the size only decides when.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace detail

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{detail::PoolSizes()};
  detail::FilteredDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  detail::SlotTable<detail::ColliderSlot> colliders;
  detail::SlotTable<detail::BodySlot> bodies;
  std::vector<uint64_t> overlaps;             // sorted (trigger id << 32 | body id)
  std::vector<detail::ColliderSlot*> moving;  // pieces that have moved once
  // Pieces with a simulation object that have never moved, in table order: the only ones
  // whose first move each step has to look for.
  std::vector<detail::ColliderSlot*> statics;
  std::vector<detail::ColliderSlot*> firstMoves;  // reused each step
  std::vector<detail::Probe> simulatedProbes, allProbes;  // reused each step
  int movingTriggers = 0;                     // moving pieces that are triggers
  // Every resting-allowed trigger's reach as one box: a held body outside it (by its own
  // reach) cannot start or end an overlap. Rebuilt when a trigger is built or removed.
  bool triggerBoundsDirty = true;
  bool anyTrigger = false;
  btVector3 triggerMin, triggerMax;

  Impl();

  // Bullet bridge (bullet_bridge.cpp).
  /// Takes a held object out of the world unless it rests (and is out already).
  void Unlist(btRigidBody& o, const detail::RestState& s);
  void RemoveStatic(detail::ColliderSlot& s);
  void BuildStatic(detail::ColliderSlot& s);
  void RebuildBody(detail::BodySlot& s);
  static Rigidbody* OwningBody(const Collider& c);

  // Resting pieces and bodies (scenery_culler.cpp).
  void Wake(detail::ColliderSlot& s);
  void Sleep(detail::ColliderSlot& s);
  void WakeBody(detail::BodySlot& s);
  void SleepBody(detail::BodySlot& s);
  /// Before a ray from `from` to `to`: wakes every resting piece or body it may pass.
  void WakeAlongRay(const btVector3& from, const btVector3& to);
  /// Trigger overlaps and contacts that involve a slot that is going away.
  void DropOverlaps(uint32_t id, bool trigger);
};

}  // namespace eng
