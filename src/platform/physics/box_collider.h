#pragma once
// A box volume: solid track pieces, chassis, and the trigger boxes of a level.

#include "platform/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  /// Full edge lengths in the object's local units (scaled by the object's scale).
  glm::vec3 size{1.0f};

  ColliderShape Shape() const override;
};

}  // namespace eng
