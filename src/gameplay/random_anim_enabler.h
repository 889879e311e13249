#pragma once
// On an animated obstacle other than a hammer: holds its animation still for a random
// 0 to 4 s so obstacles move out of step.

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class RandomAnimEnabler : public eng::Component {
 public:
  eng::Ref<eng::Animator> thisAnim;  ///< the object's own animator, taken when created
  float enableAfter = 0.0f;          ///< the drawn delay in whole seconds, 0 to 4

  void Awake() override;
  void Start() override;

  void EnableAnimator();
};
