#pragma once
// Holds the object's animator still and switches it on after a random whole number of
// seconds (0 to maxDelaySeconds), so that many obstacles move out of step.

#include "platform/engine/component.h"

namespace eng {

class DelayedAnimatorStart : public Component {
 public:
  int maxDelaySeconds = 4;

  void Awake() override;
  void Start() override;
  void EnableAnimator();
};

}  // namespace eng
