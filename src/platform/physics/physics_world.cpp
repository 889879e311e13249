#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_internal.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace eng {
namespace detail {

btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

void WorldPose(const Transform& t, glm::vec3& position, glm::quat& rotation) {
  glm::vec3 scale;
  WorldPose(t, position, rotation, scale);
}

void WorldPose(const Transform& t, glm::vec3& position, glm::quat& rotation, glm::vec3& lossyScale) {
  t.WorldPose(position, rotation, lossyScale);
}

}  // namespace detail

using namespace detail;

namespace {

enum SlotKind { kKindCollider = 1, kKindBody = 2 };

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Skips pairs of two held objects (scenery against a kinematic car) unless one is a
// trigger, which must see kinematic bodies too (the car carried by a platform).
class FilteredDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    bool trigger = IsTrigger(a) || IsTrigger(b);
    if (IsTrigger(a) && IsTrigger(b)) return false;
    if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    if (!a->isActive() && !b->isActive()) return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
  }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), ignore_(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != ignore_ && !IsTrigger(o);
  }
  const btCollisionObject* ignore_;
};

float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// A shape at unit scale plus its scaling; mesh data is copied into the given holders.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale,
                                            std::vector<btScalar>& verts, std::vector<int>& idx,
                                            std::unique_ptr<btTriangleIndexVertexArray>& mesh) {
  glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, glm::vec3(0.001f))));
      box->setLocalScaling(ToBt(a));
      return box;
    }
    case ColliderShape::Kind::Sphere: {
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
      for (size_t i = 0; i + 2 < s.triangles->size(); i += 3) {
        int t0 = (*s.triangles)[i], t1 = (*s.triangles)[i + 1], t2 = (*s.triangles)[i + 2];
        if (t0 < 0 || t1 < 0 || t2 < 0 || t0 >= nv || t1 >= nv || t2 >= nv) continue;
        idx.insert(idx.end(), {t0, t1, t2});
      }
      if (idx.empty()) return nullptr;
      mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(idx.size() / 3), idx.data(), 3 * static_cast<int>(sizeof(int)),
          nv, verts.data(), 3 * static_cast<int>(sizeof(btScalar)));
      return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    }
  }
  return nullptr;
}

}  // namespace

namespace {
// Metres of clearance within which a moving piece is kept exactly in step with its
// transform; beyond it nothing can reach the piece within one step.
constexpr float kAwakeMargin = 4.0f;
constexpr int kMaxRecheckSteps = 8;
constexpr float kJumpMetres = 1.0f;  // a held body moved further in one step was put there
constexpr float kMinClosingSpeed = 5.0f;  // m/s assumed even when nothing seems to move

}  // namespace

struct Probe {
  btVector3 centre;
  float radius;
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  FilteredDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::vector<uint64_t> overlaps;  // sorted (trigger id << 32 | body id)
  std::vector<ColliderSlot*> moving;  // pieces that have moved once
  std::vector<Probe> simulatedProbes, allProbes;  // reused each step
  uint32_t nextId = 1;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static scenery keeps its bounds until it moves; saves a pass over every piece.
    world.setForceUpdateAllAabbs(false);
    // Many animated pieces move every step: one tree-against-tree pass per step is far
    // cheaper than querying both trees for each moved piece.
    broadphase.m_deferedcollide = true;
  }

  ColliderSlot* FindCollider(uint32_t id) {
    for (auto& c : colliders)
      if (c->id == id) return c.get();
    return nullptr;
  }
  BodySlot* FindBody(uint32_t id) {
    for (auto& b : bodies)
      if (b->id == id) return b.get();
    return nullptr;
  }
  void DropOverlaps(uint32_t id, bool trigger) {
    std::erase_if(overlaps, [&](uint64_t k) {
      return trigger ? (k >> 32) == id : (k & 0xffffffffu) == id;
    });
  }

  static Rigidbody* OwningBody(const Collider& c) {
    for (Transform* t = &c.gameObject().transform(); t; t = t->Parent())
      if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->slot_) return rb;
    return nullptr;
  }

  void RemoveStatic(ColliderSlot& s) {
    if (s.object) world.removeRigidBody(s.object.get());
    s.object.reset();
    s.shape.reset();
    s.meshData.reset();
  }

  void BuildStatic(ColliderSlot& s) {
    RemoveStatic(s);
    Collider& c = *s.collider;
    Transform& t = c.gameObject().transform();
    s.scale = t.LossyScale();
    s.shape = MakeShape(c.Shape(), s.scale, s.meshVertices, s.meshIndices, s.meshData);
    if (!s.shape) {
      Log::Warning(Str("physics: collider on '", t.Path(), "' has no usable shape"));
      return;
    }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.get());
    info.m_friction = c.friction;
    info.m_restitution = c.bounciness;
    s.object = std::make_unique<btRigidBody>(info);
    s.object->setUserPointer(&s);
    s.object->setUserIndex(kKindCollider);
    int flags = s.object->getCollisionFlags();
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.moving) {
      flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
      s.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
      s.object->setActivationState(ISLAND_SLEEPING);
    }
    s.object->setCollisionFlags(flags);
    btTransform pose = ColliderPose(c);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    s.pose = pose;
    s.poseDirty = false;
    s.asleep = false;
    btVector3 centre;
    s.shape->getBoundingSphere(centre, s.radius);
    s.radius += centre.length();
    s.stamp = t.WorldChangeStamp();
    world.addRigidBody(s.object.get(), c.isTrigger ? kGroupTrigger : kGroupScenery,
                       c.isTrigger ? kMaskTrigger : kMaskScenery);
  }

  static btTransform ColliderPose(const Collider& c, glm::vec3* scaleOut = nullptr) {
    glm::vec3 p, scale;
    glm::quat q;
    WorldPose(c.gameObject().transform(), p, q, scale);
    if (scaleOut) *scaleOut = scale;
    return ToBt(p + q * (c.center * scale), q);
  }

  static void BodyFrame(const Rigidbody& rb, glm::vec3& p, glm::quat& q) {
    WorldPose(rb.gameObject().transform(), p, q);
    p += q * rb.CenterOfMass();
  }

  void RebuildBody(BodySlot& s) {
    Rigidbody& rb = *s.rigidbody;
    glm::vec3 v = rb.velocity_, w = rb.angularVelocity_;
    if (s.body) {
      v = ToGlm(s.body->getLinearVelocity());
      w = ToGlm(s.body->getAngularVelocity());
      world.removeRigidBody(s.body.get());
    }
    s.body.reset();
    s.partShapes.clear();
    s.partMeshes.clear();
    s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.parts.size()) + 1);

    glm::vec3 bp;
    glm::quat bq;
    BodyFrame(rb, bp, bq);
    glm::quat inv = glm::inverse(bq);
    float friction = 0.6f, restitution = 0;
    for (ColliderSlot* part : s.parts) {
      Collider& c = *part->collider;
      ColliderShape shape = c.Shape();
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
      WorldPose(t, p, q);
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
    const float mass = kinematic ? 0.0f : std::max(rb.Mass(), 0.001f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
      s.compound->calculateLocalInertia(mass, inertia);
      inertia *= ToBt(rb.inertiaScale_);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.compound.get(), inertia);
    info.m_friction = friction;
    info.m_restitution = restitution;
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
    s.body->setCenterOfMassTransform(pose);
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

  // Brings a resting moving piece to where its transform is, with no velocity.
  void Wake(ColliderSlot& s) {
    if (Collider* c = s.collider.Get()) {
      s.pose = ColliderPose(*c);
      s.stamp = c->gameObject().transform().WorldChangeStamp();
    }
    s.recheckIn = 0;
    s.drift = 0;
    s.stepsSincePose = 0;
    s.object->forceActivationState(DISABLE_DEACTIVATION);
    s.object->setWorldTransform(s.pose);
    s.object->setInterpolationWorldTransform(s.pose);
    s.object->setLinearVelocity(btVector3(0, 0, 0));
    s.object->setAngularVelocity(btVector3(0, 0, 0));
    world.updateSingleAabb(s.object.get());
    s.asleep = false;
    s.poseDirty = false;
  }

  void Sleep(ColliderSlot& s) {
    s.object->forceActivationState(ISLAND_SLEEPING);
    s.object->setLinearVelocity(btVector3(0, 0, 0));
    s.object->setAngularVelocity(btVector3(0, 0, 0));
    s.asleep = true;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& c : impl_->colliders) {
    if (c->object) impl_->world.removeRigidBody(c->object.get());
    if (Collider* col = c->collider.Get()) col->slot_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    if (b->body) impl_->world.removeRigidBody(b->body.get());
    if (Rigidbody* rb = b->rigidbody.Get()) rb->slot_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->body && !(b->body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.slot_) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->id = impl_->nextId++;
  slot->collider = &c;
  c.slot_ = slot.get();
  ColliderSlot& s = *slot;
  impl_->colliders.push_back(std::move(slot));
  Rigidbody* rb = c.isTrigger ? nullptr : Impl::OwningBody(c);
  if (rb) {
    s.body = rb->slot_;
    rb->slot_->parts.push_back(&s);
    impl_->RebuildBody(*rb->slot_);
  } else {
    impl_->BuildStatic(s);
  }
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  c.slot_ = nullptr;
  if (BodySlot* b = s->body) {
    std::erase(b->parts, s);
    if (b->rigidbody) impl_->RebuildBody(*b);
  }
  impl_->RemoveStatic(*s);
  impl_->DropOverlaps(s->id, true);
  std::erase(impl_->moving, s);
  std::erase_if(impl_->colliders, [s](auto& p) { return p.get() == s; });
}

void PhysicsWorld::RefreshCollider(Collider& c) {
  if (!c.slot_) return;
  RemoveCollider(c);
  AddCollider(c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.slot_) return;
  auto slot = std::make_unique<BodySlot>();
  slot->id = impl_->nextId++;
  slot->rigidbody = &rb;
  rb.slot_ = slot.get();
  BodySlot& s = *slot;
  impl_->bodies.push_back(std::move(slot));
  // Solid colliders below that now find this body first become its parts.
  for (auto& c : impl_->colliders) {
    Collider* col = c->collider.Get();
    if (!col || col->isTrigger || c->body) continue;
    if (!col->gameObject().transform().IsChildOf(rb.gameObject().transform())) continue;
    if (Impl::OwningBody(*col) != &rb) continue;
    impl_->RemoveStatic(*c);
    c->body = &s;
    s.parts.push_back(c.get());
  }
  impl_->RebuildBody(s);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodySlot* s = rb.slot_;
  if (!s) return;
  if (s->body) {
    rb.velocity_ = ToGlm(s->body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(s->body->getAngularVelocity());
    impl_->world.removeRigidBody(s->body.get());
  }
  rb.slot_ = nullptr;
  std::vector<ColliderSlot*> parts = std::move(s->parts);
  impl_->DropOverlaps(s->id, false);
  std::erase_if(impl_->bodies, [s](auto& p) { return p.get() == s; });
  for (ColliderSlot* part : parts) {
    part->body = nullptr;
    Collider* col = part->collider.Get();
    if (!col) continue;
    if (Rigidbody* other = Impl::OwningBody(*col)) {
      part->body = other->slot_;
      other->slot_->parts.push_back(part);
      impl_->RebuildBody(*other->slot_);
    } else {
      impl_->BuildStatic(*part);
    }
  }
}

void PhysicsWorld::RefreshBody(Rigidbody& rb) {
  if (rb.slot_) impl_->RebuildBody(*rb.slot_);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, const Rigidbody* ignore) const {
  float len = glm::length(direction);
  if (len <= 0 || maxDistance <= 0) return false;
  glm::vec3 dir = direction / len;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  const btCollisionObject* skip = (ignore && ignore->slot_) ? ignore->slot_->body.get() : nullptr;
  // Resting pieces the ray may pass are brought to where they really are first.
  // A ray inside a body's awake zone (the wheel rays) can only meet awake pieces.
  bool inside = false;
  for (const Probe& p : impl_->simulatedProbes) {
    float r = p.radius + kAwakeMargin - 1.0f;
    inside = inside || ((from - p.centre).length2() < r * r && (to - p.centre).length2() < r * r);
  }
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  for (ColliderSlot* cs : impl_->moving) {
    if (inside) break;
    ColliderSlot& s = *cs;
    if (!s.asleep || !s.object) continue;
    const btVector3& c = s.pose.getOrigin();
    const btVector3& b = s.object->getWorldTransform().getOrigin();
    const float r = s.radius + s.drift;
    bool touches = true, touchesOld = true;
    for (int k = 0; k < 3; ++k) {
      touches = touches && c[k] + r >= lo[k] && c[k] - r <= hi[k];
      touchesOld = touchesOld && b[k] + s.radius >= lo[k] && b[k] - s.radius <= hi[k];
    }
    if (touches || touchesOld) impl_->Wake(s);
  }
  RayCallback cb(from, to, skip);
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on boxes
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit.point = ToGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.collider = nullptr;
  hit.rigidbody = nullptr;
  const btCollisionObject* o = cb.m_collisionObject;
  if (o->getUserIndex() == kKindCollider) {
    hit.collider = static_cast<ColliderSlot*>(o->getUserPointer())->collider.Get();
  } else if (o->getUserIndex() == kKindBody) {
    auto* b = static_cast<BodySlot*>(o->getUserPointer());
    hit.rigidbody = b->rigidbody.Get();
    if (!b->parts.empty()) hit.collider = b->parts.front()->collider.Get();
  }
  return true;
}

void PhysicsWorld::FixedStep() {
  const float dt = Time::FixedDeltaTime();
  SyncBeforeStep();
  impl_->world.stepSimulation(dt, 0, dt);
  WriteBackAfterStep();
  ++steps_;
  DispatchTriggers();
}

namespace {

// Metres by which a sphere stays clear of every probe's reach; negative when inside one.
float Slack(const std::vector<Probe>& probes, const btVector3& c, float radius) {
  float slack = 1e30f;
  for (const Probe& p : probes) {
    float reach = radius + p.radius + kAwakeMargin;
    slack = std::min(slack, (p.centre - c).length() - reach);
  }
  return slack;
}

}  // namespace

void PhysicsWorld::SyncBeforeStep() {
  // Solid pieces only matter to simulated bodies; triggers to held ones too.
  std::vector<Probe>& simulated = impl_->simulatedProbes;
  std::vector<Probe>& all = impl_->allProbes;
  simulated.clear();
  all.clear();
  float fastest = 0;       // m/s of the fastest body
  bool teleported = false;  // a body was put somewhere by code: look at every piece now
  for (auto& bs : impl_->bodies) {
    BodySlot& s = *bs;
    Rigidbody* rb = s.rigidbody.Get();
    if (!rb || !s.body) continue;
    uint64_t stamp = rb->gameObject().transform().WorldChangeStamp();
    if (stamp != s.stamp) {
      s.stamp = stamp;
      glm::vec3 p;
      glm::quat q;
      Impl::BodyFrame(*rb, p, q);
      btTransform to = ToBt(p, q);
      if ((to.getOrigin() - s.body->getWorldTransform().getOrigin()).length2() > kJumpMetres * kJumpMetres)
        teleported = true;
      if (rb->IsKinematic()) {
        s.body->setWorldTransform(to);  // velocity follows from the move
      } else {
        s.body->setCenterOfMassTransform(to);
        s.body->setInterpolationWorldTransform(to);
        teleported = true;
      }
    }
    // Where the body can be by the end of the step, as a sphere.
    float speed = s.body->getLinearVelocity().length();
    fastest = std::max(fastest, speed);
    float travel = speed * Time::FixedDeltaTime();
    Probe probe{s.body->getWorldTransform().getOrigin(), s.radius + travel};
    all.push_back(probe);
    if (!rb->IsKinematic()) simulated.push_back(probe);
  }
  for (auto& cs : impl_->colliders) {
    ColliderSlot& s = *cs;
    if (!s.object) continue;
    if (teleported) s.recheckIn = 0;
    if (s.asleep && s.recheckIn > 0) {
      --s.recheckIn;
      ++s.stepsSincePose;
      continue;
    }
    Collider* c = s.collider.Get();
    if (!c) continue;
    Transform& t = c->gameObject().transform();
    uint64_t stamp = t.WorldChangeStamp();
    if (stamp != s.stamp) {
      s.stamp = stamp;
      glm::vec3 scale;
      btTransform pose = Impl::ColliderPose(*c, &scale);
      if (!s.moving || scale != s.scale) {
        // First move: becomes kinematic so that bodies it hits feel its motion.
        btTransform previous = s.object->getWorldTransform();
        if (!s.moving) impl_->moving.push_back(&s);
        s.moving = true;
        impl_->BuildStatic(s);
        s.object->setInterpolationWorldTransform(previous);
        continue;
      }
      float moved = (pose.getOrigin() - s.pose.getOrigin()).length();
      s.speed = moved / (Time::FixedDeltaTime() * float(s.stepsSincePose + 1));
      s.pose = pose;
      s.poseDirty = true;
    } else if (s.moving) {
      s.speed = 0;
    }
    s.stepsSincePose = 0;
    s.drift = 0;
    if (!s.moving) continue;
    const std::vector<Probe>& probes = c->isTrigger ? all : simulated;
    float slack = Slack(probes, s.pose.getOrigin(), s.radius);
    if (s.asleep) slack = std::min(slack, Slack(probes, s.object->getWorldTransform().getOrigin(), s.radius));
    if (slack < 0) {
      if (s.asleep) impl_->Wake(s);
      else if (s.poseDirty) {
        s.object->setWorldTransform(s.pose);
        s.poseDirty = false;
      }
      continue;
    }
    if (!s.asleep) impl_->Sleep(s);
    // Steps before the gap to the nearest body could close, if both head for each other.
    float closing = (s.speed + fastest + kMinClosingSpeed) * Time::FixedDeltaTime();
    s.recheckIn = std::clamp(static_cast<int>(slack / closing), 0, kMaxRecheckSteps);
    s.drift = s.speed * Time::FixedDeltaTime() * float(s.recheckIn + 1);
  }
}

void PhysicsWorld::WriteBackAfterStep() {
  for (auto& bs : impl_->bodies) {
    BodySlot& s = *bs;
    Rigidbody* rb = s.rigidbody.Get();
    if (!rb || !s.body || rb->IsKinematic()) continue;
    const btTransform& w = s.body->getCenterOfMassTransform();
    glm::quat q = ToGlm(w.getRotation());
    glm::vec3 p = ToGlm(w.getOrigin()) - q * rb->CenterOfMass();
    Transform& t = rb->gameObject().transform();
    if (t.Parent()) {
      t.SetPosition(p);
      t.SetRotation(q);
    } else {
      t.SetLocalPosition(p);
      t.SetLocalRotation(q);
    }
    s.stamp = t.WorldChangeStamp();
  }
}

namespace {

void SendTrigger(GameObject& target, GameObject& other, bool enter) {
  if (!target.ActiveInHierarchy() || target.IsDestroyRequested()) return;
  std::vector<Ref<Component>> list;
  list.reserve(target.Components().size());
  for (auto& c : target.Components()) list.emplace_back(c.get());
  Ref<GameObject> otherRef(&other);
  for (auto& ref : list) {
    Component* c = ref.Get();
    GameObject* o = otherRef.Get();
    if (!c || !o || !c->IsAwake() || !target.ActiveInHierarchy()) continue;
    if (enter) c->OnTriggerEnter(*o);
    else c->OnTriggerExit(*o);
  }
}

}  // namespace

void PhysicsWorld::DispatchTriggers() {
  std::vector<uint64_t> now;
  btDispatcher& d = impl_->dispatcher;
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (IsTrigger(b)) std::swap(a, b);
    if (!IsTrigger(a) || a->getUserIndex() != kKindCollider || b->getUserIndex() != kKindBody) continue;
    bool touching = false;
    for (int k = 0; k < m->getNumContacts() && !touching; ++k)
      touching = m->getContactPoint(k).getDistance() < 0;
    if (!touching) continue;
    auto* ts = static_cast<ColliderSlot*>(a->getUserPointer());
    auto* bs = static_cast<BodySlot*>(b->getUserPointer());
    now.push_back((uint64_t(ts->id) << 32) | bs->id);
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  struct Event {
    Ref<GameObject> trigger, body;
    bool enter;
  };
  std::vector<Event> events;
  auto collect = [&](uint64_t key, bool enter) {
    ColliderSlot* ts = impl_->FindCollider(uint32_t(key >> 32));
    BodySlot* bs = impl_->FindBody(uint32_t(key & 0xffffffffu));
    if (!ts || !bs || !ts->collider || !bs->rigidbody) return;
    events.push_back({&ts->collider->gameObject(), &bs->rigidbody->gameObject(), enter});
  };
  const auto& before = impl_->overlaps;
  std::vector<uint64_t> diff;
  std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(diff));
  for (uint64_t k : diff) collect(k, false);
  diff.clear();
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(diff));
  for (uint64_t k : diff) collect(k, true);
  impl_->overlaps = std::move(now);

  // Handlers may switch volumes off or move objects: the pair list is settled first.
  for (Event& e : events) {
    if (e.enter) ++triggerEnters_;
    GameObject* t = e.trigger.Get();
    GameObject* b = e.body.Get();
    if (!t || !b) continue;
    SendTrigger(*t, *b, e.enter);
    if ((t = e.trigger.Get()) && (b = e.body.Get())) SendTrigger(*b, *t, e.enter);
  }
}

}  // namespace eng
