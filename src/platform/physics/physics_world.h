#pragma once
// The physics world: one per engine, stepped in every fixed step after the components'
// FixedUpdate. It owns the simulation objects behind Rigidbody and Collider components,
// keeps kinematic and moved static colliders on their transforms, writes simulated bodies
// back to theirs, and sends trigger enter and exit events.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/system.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
namespace detail {
struct BodySlot;
void WakeIfResting(BodySlot* s);
}  // namespace detail

/// What a ray hit.
struct RaycastHit {
  glm::vec3 point{0};
  glm::vec3 normal{0, 1, 0};
  float distance = 0;              ///< metres from the ray's origin
  Collider* collider = nullptr;    ///< valid until the next physics change
  Rigidbody* rigidbody = nullptr;  ///< the body the collider belongs to, if any
};

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The current engine's world, created on first use.
  static PhysicsWorld& Get();
  /// The current engine's world, or nullptr when none was created (or no engine runs).
  static PhysicsWorld* Find();

  int Order() const override { return 100; }
  void FixedStep() override;

  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& metresPerSecond2);

  /// Closest hit along a ray against solid colliders (triggers are skipped). `ignore`
  /// leaves out one body (the car's own chassis). direction need not be unit length.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit& hit, const Rigidbody* ignore = nullptr) const;

  /// Fixed steps simulated so far.
  uint64_t StepCount() const { return steps_; }
  /// Trigger enter events sent so far (one per pair that began to overlap).
  uint64_t TriggerEnterCount() const { return triggerEnters_; }

  // Used by the components: they register while active and enabled.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  /// A collider's shape or the body's mass or kind changed: rebuild it now.
  void RefreshCollider(Collider& c);
  void RefreshBody(Rigidbody& b);

  struct Impl;

 private:
  friend void detail::WakeIfResting(detail::BodySlot* s);
  void SyncBeforeStep();
  void RestHeldBodies(bool teleported, float fastestMetresPerSecond);
  void NoticeFirstMoves();
  void WriteBackAfterStep();
  void DispatchTriggers();

  std::unique_ptr<Impl> impl_;
  std::vector<detail::BodySlot*> heldScratch_;  // kinematic bodies, gathered each step
  uint64_t steps_ = 0;
  uint64_t triggerEnters_ = 0;
};

}  // namespace eng
