/*
 * Keeps an obstacle's animator off from creation until a randomly drawn delay has passed.
 */
#include "gameplay/random_anim_enabler.h"

#include "gameplay/obstacle_delay.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

void RandomAnimEnabler::Awake() {
  // The own animator wins; a scene may instead point the field at a child's.
  if (auto* own = gameObject().GetComponent<eng::Animator>()) thisAnim = own;
  // Done in Awake, ahead of Start, so the animation is already held while the delay is drawn.
  if (thisAnim) thisAnim->SetEnabled(false);
}

void RandomAnimEnabler::Start() {
  enableAfter = gameplay::DrawObstacleDelay();
  // A drawn 0 enables the animator within this call, while a 3 leaves it off for three seconds.
  gameplay::ScheduleOrCall(*this, "EnableAnimator", enableAfter);
}

void RandomAnimEnabler::EnableAnimator() {
  if (thisAnim) thisAnim->SetEnabled(true);
}

ENG_REGISTER_COMPONENT(RandomAnimEnabler, [](eng::ClassBuilder<RandomAnimEnabler>& c) {
  c.Field("thisAnim", &RandomAnimEnabler::thisAnim)
      .Field("enableAfter", &RandomAnimEnabler::enableAfter)
      .Method("EnableAnimator", &RandomAnimEnabler::EnableAnimator);
})
