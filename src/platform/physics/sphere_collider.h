#pragma once
// A sphere volume (pick-ups, simple props).

#include "platform/physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  ///< local units, scaled by the largest axis of the object's scale

  ColliderShape Shape() const override;
};

}  // namespace eng
