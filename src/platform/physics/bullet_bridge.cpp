// The bridge to Bullet: shapes from collider components, static and moving scenery
// objects, and the compound bodies behind Rigidbody components.

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/physics/physics_internal.h"

namespace eng {
namespace detail {

// Bullet's quaternion takes w last, while the glm constructor in ToGlm takes it first.
btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// The scale moves the offset but stays out of the returned transform, because the shape carries it
// (see MakeShape). With center (1,0,0), scale 2 and a quarter turn about +y, the volume sits at p
// + (0,0,-2).
btTransform ColliderPose(const Collider& c, glm::vec3* scaleOut) {
  glm::vec3 p, scale;
  glm::quat q;
  c.gameObject().transform().WorldPose(p, q, scale);
  if (scaleOut) *scaleOut = scale;
  return ToBt(p + q * (c.center * scale), q);
}

// The centre of mass is rotated but not scaled, unlike a collider's center. WriteBackAfterStep
// subtracts this same offset, so the two must change together.
void BodyFrame(const Rigidbody& rb, glm::vec3& p, glm::quat& q) {
  glm::vec3 scale;
  rb.gameObject().transform().WorldPose(p, q, scale);
  p += q * rb.CenterOfMass();
}

bool FilteredDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  bool trigger = IsTrigger(a) || IsTrigger(b);
  if (IsTrigger(a) && IsTrigger(b)) return false;
  if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
  // Static pieces are put to ISLAND_SLEEPING and bodies to DISABLE_DEACTIVATION, which counts as
  // active, so a body against still scenery passes this test.
  if (!a->isActive() && !b->isActive()) return false;
  return a->checkCollideWith(b) && b->checkCollideWith(a);
}

}  // namespace detail

using namespace detail;

namespace {

float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// A shape at unit scale plus its scaling; mesh data is copied into the given holders.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale,
                                            std::vector<btScalar>& verts, std::vector<int>& idx,
                                            std::unique_ptr<btTriangleIndexVertexArray>& mesh) {
  glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // The box is built from the unscaled half extents, at least 1 mm each, and scaled
      // afterwards: 0.5 under a scale of -2 gives a half extent of 1.
      auto box = std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, glm::vec3(0.001f))));
      box->setLocalScaling(ToBt(a));
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1,-3,2)
      // becomes 1.5.
      float m = MaxAbs(scale);
      return std::make_unique<btSphereShape>(std::max(0.001f, s.radius * m));
    }
    case ColliderShape::Kind::Mesh: {
      if (!s.vertices || !s.triangles || s.triangles->size() < 3) return nullptr;
      verts.clear();
      idx.clear();
      for (const glm::vec3& v : *s.vertices) {
        verts.push_back(v.x * scale.x);
        verts.push_back(v.y * scale.y);
        verts.push_back(v.z * scale.z);
      }
      const int nv = static_cast<int>(s.vertices->size());
      // Left-over indices that make no whole triangle are dropped: 7 indices give 2 triangles.
      for (size_t i = 0; i + 2 < s.triangles->size(); i += 3) {
        int t0 = (*s.triangles)[i], t1 = (*s.triangles)[i + 1], t2 = (*s.triangles)[i + 2];
        // Bullet does not check indices against the vertex count, so a triangle that points
        // outside the array is left out here.
        if (t0 < 0 || t1 < 0 || t2 < 0 || t0 >= nv || t1 >= nv || t2 >= nv) continue;
        idx.insert(idx.end(), {t0, t1, t2});
      }
      if (idx.empty()) return nullptr;
      // The array keeps pointers into idx and verts instead of copying them. Both must be complete
      // by now, and must stay unchanged and alive as long as the shape, which is why callers pass
      // the slot's own vectors.
      mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(idx.size() / 3), idx.data(), 3 * static_cast<int>(sizeof(int)),
          nv, verts.data(), 3 * static_cast<int>(sizeof(btScalar)));
      return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    }
  }
  return nullptr;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  world.setGravity(btVector3(0, -9.81f, 0));
  // Static scenery keeps its bounds until it moves; saves a pass over every piece.
  world.setForceUpdateAllAabbs(false);
  // Many animated pieces move every step: one tree-against-tree pass per step is far
  // cheaper than querying both trees for each moved piece.
  broadphase.m_deferedcollide = true;
}

// Starts at the collider's own object and climbs. A Rigidbody without a slot is passed over, so
// once RemoveBody has cleared slot_ the search finds the next body further up.
Rigidbody* PhysicsWorld::Impl::OwningBody(const Collider& c) {
  for (Transform* t = &c.gameObject().transform(); t; t = t->Parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->slot_) return rb;
  return nullptr;
}

void PhysicsWorld::Impl::Unlist(btRigidBody& o, const RestState& s) {
  if (!s.asleep) world.removeRigidBody(&o);
}

// Works on a slot with nothing built, so BuildStatic and RemoveCollider call it without checking.
// The object goes before its shape and the shape before its mesh data, since each points at the
// next.
void PhysicsWorld::Impl::RemoveStatic(ColliderSlot& s) {
  if (s.listedStatic) {
    std::erase(statics, &s);
    s.listedStatic = false;
  }
  if (s.object) {
    Unlist(*s.object, s);
    // Asks the simulation object, not the collider: isTrigger may have been edited since the
    // object was built.
    if (IsTrigger(s.object.get())) triggerBoundsDirty = true;
  }
  s.object.reset();
  s.shape.reset();
  s.meshData.reset();
}

void PhysicsWorld::Impl::BuildStatic(ColliderSlot& s) {
  RemoveStatic(s);
  Collider& c = *s.collider;
  Transform& t = c.gameObject().transform();
  s.scale = t.LossyScale();
  s.shape = MakeShape(c.Shape(), s.scale, s.meshVertices, s.meshIndices, s.meshData);
  if (!s.shape) {
    Log::Warning(Str("physics: collider on '", t.Path(), "' has no usable shape"));
    return;
  }
  // Mass 0 makes the object static. There is no motion state, so the pose is set by hand below.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
  info.m_friction = c.friction;
  info.m_restitution = c.bounciness;
  s.object = std::make_unique<btRigidBody>(info);
  s.object->setUserPointer(&s);
  // The index tells which slot type the user pointer holds; Raycast reads it before casting.
  s.object->setUserIndex(kKindCollider);
  int flags = s.object->getCollisionFlags();
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (s.moving) {
    // Kinematic takes the place of the static flag that mass 0 set. The flags have to be final
    // before addRigidBody, which treats static objects differently from the others.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    s.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    s.object->setActivationState(ISLAND_SLEEPING);
  }
  s.object->setCollisionFlags(flags);
  btTransform pose = ColliderPose(c);
  s.object->setWorldTransform(pose);
  // Bullet works out a kinematic object's velocity from the step between these two poses. Setting
  // them equal keeps a new object from appearing to have shot here from the origin.
  s.object->setInterpolationWorldTransform(pose);
  s.pose = pose;
  s.poseDirty = false;
  s.asleep = false;
  btVector3 centre;
  s.shape->getBoundingSphere(centre, s.radius);
  // Widens the sphere so that it can be centred on the pose's origin: a shape of radius 2 whose
  // centre lies 3 m off gets 5.
  s.radius += centre.length();
  s.stamp = t.WorldChangeStamp();
  if (c.isTrigger) triggerBoundsDirty = true;
  world.addRigidBody(s.object.get(), c.isTrigger ? kGroupTrigger : kGroupScenery,
                     c.isTrigger ? kMaskTrigger : kMaskScenery);
  if (!s.moving) {
    auto before = [](const ColliderSlot* a, const ColliderSlot* b) {
      return SlotTable<ColliderSlot>::IndexOf(a->id) < SlotTable<ColliderSlot>::IndexOf(b->id);
    };
    // Keeps the list in table order whatever order the pieces are built in: index 5 goes between 2
    // and 7.
    statics.insert(std::upper_bound(statics.begin(), statics.end(), &s, before), &s);
    s.listedStatic = true;
  }
}

void PhysicsWorld::Impl::RebuildBody(BodySlot& s) {
  Rigidbody& rb = *s.rigidbody;
  // A rebuild must not stop a moving body. The live body's velocities win; the component's stored
  // ones serve when there is no simulation object yet.
  glm::vec3 v = rb.velocity_, w = rb.angularVelocity_;
  if (s.body) {
    v = ToGlm(s.body->getLinearVelocity());
    w = ToGlm(s.body->getAngularVelocity());
    // Unlist reads the asleep flag, so it has to run before the flag is cleared below. A resting
    // body is already out of the world.
    Unlist(*s.body, s);
  }
  s.body.reset();
  s.partShapes.clear();
  s.partMeshes.clear();
  s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.parts.size()) + 1);

  glm::vec3 bp;
  glm::quat bq;
  BodyFrame(rb, bp, bq);
  s.asleep = false;  // the new object starts where the transform is
  glm::quat inv = glm::inverse(bq);
  // Bullet has one friction and one restitution for the whole body, so the last part added
  // decides: parts with 0.4 and then 0.9 give 0.9. These defaults hold when no part is added.
  float friction = 0.6f, restitution = 0;
  for (ColliderSlot* part : s.parts) {
    Collider& c = *part->collider;
    ColliderShape shape = c.Shape();
    // Bullet's triangle mesh shape is meant for static or kinematic use, so a simulated body skips
    // it.
    if (shape.kind == ColliderShape::Kind::Mesh && !rb.IsKinematic()) {
      Log::Warning(Str("physics: mesh collider on '", c.gameObject().transform().Path(),
                       "' ignored on a simulated body"));
      continue;
    }
    Transform& t = c.gameObject().transform();
    glm::vec3 scale = t.LossyScale();
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    auto bt = MakeShape(shape, scale, part->meshVertices, part->meshIndices, mesh);
    if (!bt) continue;
    glm::vec3 p;
    glm::quat q;
    glm::vec3 unusedScale;
    t.WorldPose(p, q, unusedScale);
    // The offset from the centre of mass, turned into the body's frame. For a body at (10,0,0)
    // with a quarter turn about +y, a volume at (10,0,-2) gets the local position (2,0,0).
    glm::vec3 local = inv * (p + q * (c.center * scale) - bp);
    s.compound->addChildShape(ToBt(local, inv * q), bt.get());
    friction = c.friction;
    restitution = c.bounciness;
    s.partShapes.push_back(std::move(bt));
    if (mesh) s.partMeshes.push_back(std::move(mesh));
  }
  if (s.compound->getNumChildShapes() == 0) {
    // A body without colliders still falls; a small ball keeps its bounds sane.
    auto ball = std::make_unique<btSphereShape>(0.05f);
    s.compound->addChildShape(btTransform::getIdentity(), ball.get());
    s.partShapes.push_back(std::move(ball));
  }

  const bool kinematic = rb.IsKinematic();
  // Zero mass would make Bullet treat the body as static, so a simulated one gets at least 0.001.
  const float mass = kinematic ? 0.0f : std::max(rb.Mass(), 0.001f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    s.compound->calculateLocalInertia(mass, inertia);
    inertia *= ToBt(rb.inertiaScale_);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.compound.get(), inertia);
  info.m_friction = friction;
  info.m_restitution = restitution;
  // Bullet's damping is the share of speed lost in a second, so it is held to 0..1: 0.1 leaves
  // about 90% after a second, and a drag of 2.5 counts as 1.
  info.m_linearDamping = std::clamp(rb.Drag(), 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(rb.AngularDrag(), 0.0f, 1.0f);
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setUserPointer(&s);
  s.body->setUserIndex(kKindBody);
  s.body->setActivationState(DISABLE_DEACTIVATION);
  if (kinematic) {
    s.body->setCollisionFlags((s.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  btTransform pose = ToBt(bp, bq);
  s.pose = pose;
  s.body->setCenterOfMassTransform(pose);
  // For a kinematic body the call above leaves the previous pose here, which would show up as a
  // false velocity in the first step.
  s.body->setInterpolationWorldTransform(pose);
  world.addRigidBody(s.body.get(), kGroupBody, kMaskBody);
  // After adding: the world sets its own gravity on bodies it receives.
  if (!rb.UseGravity()) {
    s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    s.body->setGravity(btVector3(0, 0, 0));
  }
  if (kinematic) {
    v = w = glm::vec3(0);
  }
  s.body->setLinearVelocity(ToBt(v));
  s.body->setAngularVelocity(ToBt(w));
  s.body->setInterpolationLinearVelocity(ToBt(v));
  s.body->setInterpolationAngularVelocity(ToBt(w));
  s.stamp = rb.gameObject().transform().WorldChangeStamp();
  btVector3 centre;
  s.compound->getBoundingSphere(centre, s.radius);
  s.radius += centre.length();
}

}  // namespace eng
