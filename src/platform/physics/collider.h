#pragma once
// Base of the collider components: a solid or trigger volume of the object. A collider
// belongs to the nearest Rigidbody on its object or above it; without one it is a static
// (or, once its transform moves, kinematic) piece of the world. Switching a collider off
// with SetEnabled(false) takes its volume out of the world until it is switched on again.

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"

namespace eng {

class Rigidbody;
namespace detail {
struct ColliderSlot;
}

/// The plain description of a collider's shape, in the collider object's local units.
struct ColliderShape {
  enum class Kind { Box, Sphere, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};
  float radius = 0.5f;
  const std::vector<glm::vec3>* vertices = nullptr;  ///< Mesh: owned by the collider
  const std::vector<int>* triangles = nullptr;       ///< Mesh: three indices a triangle
};

class Collider : public Component {
 public:
  /// Offset of the volume from the object's origin, local units.
  glm::vec3 center{0.0f};
  /// A trigger reports overlaps with bodies and does not push them.
  bool isTrigger = false;
  float friction = 0.6f;
  float bounciness = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  virtual ColliderShape Shape() const = 0;
  /// The body this collider belongs to, or nullptr for a static collider.
  Rigidbody* AttachedRigidbody() const;
  /// Applies changed fields (size, center, trigger flag) to the world.
  void Refresh();

 private:
  friend class PhysicsWorld;
  detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace eng
