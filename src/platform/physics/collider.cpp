/*
 * Keeps the volume in the physics world while the component is enabled.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_internal.h"

namespace eng {

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
  // Find, unlike Get, never creates the world, so late teardown does not bring one back.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return (slot_ && slot_->body) ? slot_->body->rigidbody.Get() : nullptr;
}

void Collider::Refresh() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefreshCollider(*this);
}

}  // namespace eng
