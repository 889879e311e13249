#pragma once
// On each hammer: holds its swing still for a random 0 to 4 s so hammers strike out of
// step, and shows its dust while it strikes.

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class HammerHandler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> dustParticle;  ///< shown while the hammer strikes
  eng::Ref<eng::Animator> thisAnim;        ///< the object's own animator, taken when created
  float enableAfter = 0.0f;                ///< the drawn delay in whole seconds, 0 to 4

  void Awake() override;
  void Start() override;

  void EnableAnimator();
  /// Called by the hammer's animation events.
  void EnableDustParticle();
  void DisableDustParticle();
};
