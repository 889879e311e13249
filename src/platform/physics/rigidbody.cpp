/*
 * Keeps a body's settings in the component and passes changes on to the physics world. Each setter
 * stores its value first, so it also holds while no simulation body exists. Mass, kind, gravity,
 * centre of mass and inertia go through the world's RefreshBody, while damping and velocities are
 * written straight to the live body. The velocity queries wake a resting body, ask the simulation,
 * and fall back on stored values without one. Forces are not stored: without a dynamic body they
 * are dropped.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/registry.h"
#include "platform/physics/physics_internal.h"

namespace eng {

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
  c.Field("mass", &Rigidbody::mass_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("centerOfMass", &Rigidbody::centerOfMass_)
      .Field("velocity", &Rigidbody::velocity_);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  // Find, not Get: Get would create a world merely to take a body out of it.
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

namespace {
void Refresh(Rigidbody& rb) {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefreshBody(rb);
}
}  // namespace

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (kinematic) velocity_ = angularVelocity_ = glm::vec3(0);
  Refresh(*this);
}

void Rigidbody::SetMass(float kilograms) {
  // Zero, negative and NaN all become one gram, because Bullet takes a mass of 0 to mean an
  // immovable body.
  mass_ = kilograms > 0 ? kilograms : 0.001f;
  Refresh(*this);
}

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  Refresh(*this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  // Only the values passed on are clamped: SetDrag(1.5) hands Bullet 1, while Drag() still returns
  // 1.5.
  if (slot_ && slot_->body) slot_->body->setDamping(std::clamp(drag_, 0.0f, 1.0f), std::clamp(angularDrag_, 0.0f, 1.0f));
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  // Bullet takes both dampings in one call, so SetDrag with the unchanged linear value sends the
  // pair.
  SetDrag(drag_);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
  centerOfMass_ = local;
  Refresh(*this);
}

void Rigidbody::SetInertiaScale(const glm::vec3& scale) {
  inertiaScale_ = scale;
  Refresh(*this);
}

// A resting kinematic body is brought to its transform before the simulation is asked
// about it: what it says of a resting body is where it was when it came to rest.
glm::vec3 Rigidbody::Velocity() const {
  detail::WakeIfResting(slot_);
  return (slot_ && slot_->body) ? detail::ToGlm(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  // While kinematic the value is only stored, as the live body's velocity then follows from the
  // moves of its transform.
  if (slot_ && slot_->body && !isKinematic_) slot_->body->setLinearVelocity(detail::ToBt(v));
}

glm::vec3 Rigidbody::AngularVelocity() const {
  detail::WakeIfResting(slot_);
  return (slot_ && slot_->body) ? detail::ToGlm(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  angularVelocity_ = w;
  if (slot_ && slot_->body && !isKinematic_) slot_->body->setAngularVelocity(detail::ToBt(w));
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  detail::WakeIfResting(slot_);
  if (slot_ && slot_->body) return detail::ToGlm(slot_->body->getCenterOfMassPosition());
  return transform().TransformPoint(centerOfMass_);
}

glm::vec3 Rigidbody::PointVelocity(const glm::vec3& worldPoint) const {
  detail::WakeIfResting(slot_);
  if (!slot_ || !slot_->body) return velocity_;
  // Bullet wants the point as an offset from the centre of mass and returns v + w x rel. With w =
  // (0, 2, 0) and rel = (1, 0, 0), rotation adds (0, 0, -2).
  btVector3 rel = detail::ToBt(worldPoint) - slot_->body->getCenterOfMassPosition();
  return detail::ToGlm(slot_->body->getVelocityInLocalPoint(rel));
}

void Rigidbody::AddForce(const glm::vec3& force) {
  if (slot_ && slot_->body && !isKinematic_) slot_->body->applyCentralForce(detail::ToBt(force));
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint) {
  if (!slot_ || !slot_->body || isKinematic_) return;
  // The offset gives the force its torque, rel x force; a force at the centre of mass turns
  // nothing.
  btVector3 rel = detail::ToBt(worldPoint) - slot_->body->getCenterOfMassPosition();
  slot_->body->applyForce(detail::ToBt(force), rel);
}

void Rigidbody::AddTorque(const glm::vec3& torque) {
  if (slot_ && slot_->body && !isKinematic_) slot_->body->applyTorque(detail::ToBt(torque));
}

// Unlike SetVelocity, this also reaches a kinematic live body. Forces already added for the next
// step stay.
void Rigidbody::Stop() {
  velocity_ = angularVelocity_ = glm::vec3(0);
  if (slot_ && slot_->body) {
    slot_->body->setLinearVelocity(btVector3(0, 0, 0));
    slot_->body->setAngularVelocity(btVector3(0, 0, 0));
  }
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Rigidbody, "Rigidbody", &eng::Rigidbody::Describe)
