/*
 * Describes a sphere to the physics code by filling a ColliderShape with its kind and radius. The
 * radius goes out in local units, without the object's scale applied.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/engine/registry.h"

namespace eng {

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  return s;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::SphereCollider, "SphereCollider",
                          [](eng::ClassBuilder<eng::SphereCollider>& c) {
                            // Only radius is declared in this class; the other four fields are
                            // inherited from Collider.
                            c.Field("radius", &eng::SphereCollider::radius)
                                .Field("center", &eng::SphereCollider::center)
                                .Field("isTrigger", &eng::SphereCollider::isTrigger)
                                .Field("friction", &eng::SphereCollider::friction)
                                .Field("bounciness", &eng::SphereCollider::bounciness);
                          })
