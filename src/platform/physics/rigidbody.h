#pragma once
// A physics body: simulated (dynamic) or held by code (kinematic), switchable at any
// time. A kinematic body follows its transform every fixed step, also when the transform
// is a child of a moving object; a dynamic body writes its pose back to the transform.
// Setting the transform of a dynamic body by code moves the body there (velocity kept).

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

template <class T>
class ClassBuilder;
namespace detail {
struct BodySlot;
}

class Rigidbody : public Component {
 public:
  static void Describe(ClassBuilder<Rigidbody>& c);

  void OnEnable() override;
  void OnDisable() override;

  bool IsKinematic() const { return isKinematic_; }
  /// Kinematic bodies stand still unless their transform moves; switching back to dynamic
  /// keeps the velocity the body was last moved with.
  void SetKinematic(bool kinematic);

  float Mass() const { return mass_; }
  void SetMass(float kilograms);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  /// Linear and angular damping per second, 0 = none.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// Centre of mass in the object's local frame.
  glm::vec3 CenterOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const glm::vec3& local);
  /// Multiplies the rotational inertia of the body's shape (above 1 turns slower).
  void SetInertiaScale(const glm::vec3& scale);

  /// World-space velocity in metres per second.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& v);
  /// World-space angular velocity in radians per second.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);
  /// Velocity of a world point fixed to the body.
  glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;
  glm::vec3 WorldCenterOfMass() const;

  /// Forces in newtons for the next fixed step (ignored while kinematic).
  void AddForce(const glm::vec3& force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);
  void AddTorque(const glm::vec3& torque);
  /// Clears linear and angular velocity.
  void Stop();

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  glm::vec3 centerOfMass_{0.0f};
  glm::vec3 inertiaScale_{1.0f};
  glm::vec3 velocity_{0.0f};  // kept while no simulation body exists
  glm::vec3 angularVelocity_{0.0f};
  detail::BodySlot* slot_ = nullptr;
};

}  // namespace eng
