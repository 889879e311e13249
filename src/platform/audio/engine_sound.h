#pragma once
// Put on a car: while it is enabled the engine loop runs, its pitch following the speed
// the object moves at (measured from its position, so it works for any mover) and the
// throttle its controller reports; it falls silent while the time scale is 0 (pause and
// exit pages).

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

class EngineSound : public Component {
 public:
  /// Smoothing of the measured speed, 0 (none) .. just under 1 (slow).
  float smoothing = 0.8f;
  /// 0..1, set by the car's controller each physics step.
  float throttle = 0;

  float Speed() const { return speed_; }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  glm::vec3 last_{0};
  bool hasLast_ = false;
  float speed_ = 0;
};

}  // namespace eng
