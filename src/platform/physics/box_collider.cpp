/*
 * Turns the box's edge lengths into the half extents of a shape description and registers the
 * fields by name.
 */
#include "platform/physics/box_collider.h"

#include "platform/engine/registry.h"

namespace eng {

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  // Negative edges count as positive: (-2, 4, 1) gives (1, 2, 0.5).
  s.halfExtents = glm::abs(size) * 0.5f;
  return s;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::BoxCollider, "BoxCollider", [](eng::ClassBuilder<eng::BoxCollider>& c) {
  c.Field("size", &eng::BoxCollider::size)
      .Field("center", &eng::BoxCollider::center)
      .Field("isTrigger", &eng::BoxCollider::isTrigger)
      .Field("friction", &eng::BoxCollider::friction)
      .Field("bounciness", &eng::BoxCollider::bounciness);
})
