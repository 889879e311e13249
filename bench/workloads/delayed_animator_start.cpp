/*
 * Switches the Animator off in Awake and on again from Start, at once or through a scheduled call.
 * An object without an Animator is left alone.
 */
#include "workloads/delayed_animator_start.h"

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"

namespace eng {

void DelayedAnimatorStart::Awake() {
  if (auto* a = gameObject().GetComponent<Animator>()) a->SetEnabled(false);
}

void DelayedAnimatorStart::Start() {
  // The upper bound is exclusive, hence the + 1: a maximum of 4 gives 0 to 4.
  int delay = Random::Range(0, maxDelaySeconds + 1);
  if (delay == 0) EnableAnimator();
  else ScheduleCall("EnableAnimator", static_cast<float>(delay));
}

void DelayedAnimatorStart::EnableAnimator() {
  if (auto* a = gameObject().GetComponent<Animator>()) a->SetEnabled(true);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::DelayedAnimatorStart, "DelayedAnimatorStart",
                          [](eng::ClassBuilder<eng::DelayedAnimatorStart>& c) {
                            // Start schedules this method by name, so both strings must match.
                            c.Field("maxDelaySeconds", &eng::DelayedAnimatorStart::maxDelaySeconds)
                                .Method("EnableAnimator", &eng::DelayedAnimatorStart::EnableAnimator);
                          })
