#pragma once
// Drives the car on its object with fixed pedal and wheel positions.

#include "platform/engine/component.h"

namespace eng {

class ConstantDrive : public Component {
 public:
  float throttle = 1.0f;
  float steer = 0.0f;

  void FixedUpdate() override;
};

}  // namespace eng
