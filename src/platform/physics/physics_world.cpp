// The physics world's public operations: components joining and leaving, rays, and the
// fixed step (sync held objects in, simulate, write simulated bodies back, trigger events).

#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_internal.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace eng {

using namespace detail;

namespace {

// Keeps the closest hit, passing over triggers and one chosen object; a null ignore_ excludes
// nothing more.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), ignore_(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != ignore_ && !IsTrigger(o);
  }
  const btCollisionObject* ignore_;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// The slots in Impl are destroyed before the Bullet world, because they are declared after it, so
// their objects must leave the world first. Clearing slot_ keeps components that outlive the world
// from following a dead pointer.
PhysicsWorld::~PhysicsWorld() {
  impl_->colliders.ForEach([&](ColliderSlot& c) {
    if (c.object) impl_->Unlist(*c.object, c);
    if (Collider* col = c.collider.Get()) col->slot_ = nullptr;
  });
  impl_->bodies.ForEach([&](BodySlot& b) {
    if (b.body) impl_->Unlist(*b.body, b);
    if (Rigidbody* rb = b.rigidbody.Get()) rb->slot_ = nullptr;
  });
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }

// Unlike Get, this does not create the world, and it gives null when no engine is current.
PhysicsWorld* PhysicsWorld::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<PhysicsWorld>() : nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
  impl_->world.setGravity(ToBt(g));
  // Resting bodies are out of Bullet's world and would miss the new value, so each body is set
  // here too. Those with gravity switched off keep their zero.
  impl_->bodies.ForEach([&](BodySlot& b) {
    if (b.body && !(b.body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) b.body->setGravity(ToBt(g));
  });
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.slot_) return;
  ColliderSlot& s = impl_->colliders.Create();
  s.collider = &c;
  c.slot_ = &s;
  // A trigger gets its own object even below a Rigidbody, so it does not become part of a
  // compound.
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
  // The part leaves the list before the rebuild, which makes the compound from whatever the list
  // holds.
  if (BodySlot* b = s->body) {
    std::erase(b->parts, s);
    if (b->rigidbody) impl_->RebuildBody(*b);
  }
  impl_->RemoveStatic(*s);
  impl_->DropOverlaps(s->id, true);
  // These lists hold plain pointers, so the slot has to be out of them before Destroy frees it.
  if (s->moving) {
    std::erase(impl_->moving, s);
    if (s->movingTrigger) --impl_->movingTriggers;
  }
  impl_->colliders.Destroy(*s);
}

// Joining again looks up the owner afresh and gives a new id: index 5 at generation 0 has id 5,
// then 1048581 at generation 1. A piece that had moved starts as static again.
void PhysicsWorld::RefreshCollider(Collider& c) {
  if (!c.slot_) return;
  RemoveCollider(c);
  AddCollider(c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.slot_) return;
  BodySlot& s = impl_->bodies.Create();
  s.rigidbody = &rb;
  // Set before the search below, since OwningBody counts only bodies that have a slot.
  rb.slot_ = &s;
  // Solid colliders below that now find this body first become its parts.
  impl_->colliders.ForEach([&](ColliderSlot& c) {
    Collider* col = c.collider.Get();
    if (!col || col->isTrigger || c.body) return;
    if (!col->gameObject().transform().IsChildOf(rb.gameObject().transform())) return;
    if (Impl::OwningBody(*col) != &rb) return;
    // A part's own object must go, or the volume would be in the world twice. The moving trigger
    // count needs no change, as triggers were passed over above.
    impl_->RemoveStatic(c);
    if (c.moving) {
      std::erase(impl_->moving, &c);
      c.moving = false;
    }
    c.body = &s;
    s.parts.push_back(&c);
  });
  impl_->RebuildBody(s);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodySlot* s = rb.slot_;
  if (!s) return;
  if (s->body) {
    // Kept on the component so that RebuildBody can start from them if the body joins again.
    rb.velocity_ = ToGlm(s->body->getLinearVelocity());
    rb.angularVelocity_ = ToGlm(s->body->getAngularVelocity());
    impl_->Unlist(*s->body, *s);
  }
  // Cleared before the parts look for a new owner, so that OwningBody passes over this body. The
  // parts are moved out first because Destroy frees the slot that lists them.
  rb.slot_ = nullptr;
  std::vector<ColliderSlot*> parts = std::move(s->parts);
  impl_->DropOverlaps(s->id, false);
  impl_->bodies.Destroy(*s);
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
  // Unit length makes distances independent of the direction's size: with (0,0,5) and a maximum of
  // 10 the ray is 10 long, and a hit at fraction 0.25 is 2.5 away.
  glm::vec3 dir = direction / len;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  const btCollisionObject* skip = (ignore && ignore->slot_) ? ignore->slot_->body.get() : nullptr;
  // Resting pieces the ray may pass are brought to where they really are first.
  impl_->WakeAlongRay(from, to);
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
  // Zero substeps makes Bullet advance once by exactly dt, without saving up time or
  // interpolating. Triggers come last, when the transforms already show the step's result.
  impl_->world.stepSimulation(dt, 0, dt);
  WriteBackAfterStep();
  ++steps_;
  DispatchTriggers();
}

void PhysicsWorld::WriteBackAfterStep() {
  impl_->bodies.ForEach([&](BodySlot& s) {
    Rigidbody* rb = s.rigidbody.Get();
    if (!rb || !s.body || rb->IsKinematic()) return;
    const btTransform& w = s.body->getCenterOfMassTransform();
    glm::quat q = ToGlm(w.getRotation());
    // Undoes BodyFrame: with the centre of mass at (0,-0.5,0) and an unrotated body at height 1,
    // the object's origin is at 1.5.
    glm::vec3 p = ToGlm(w.getOrigin()) - q * rb->CenterOfMass();
    Transform& t = rb->gameObject().transform();
    // Without a parent, local and world pose are the same, so the local setters are enough.
    if (t.Parent()) {
      t.SetPosition(p);
      t.SetRotation(q);
    } else {
      t.SetLocalPosition(p);
      t.SetLocalRotation(q);
    }
    // Taken after the writes above, so that it already counts them.
    s.stamp = t.WorldChangeStamp();
  });
}

}  // namespace eng
