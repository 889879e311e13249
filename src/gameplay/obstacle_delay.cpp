/*
 * Draws start delays and runs registered methods after them.
 */
#include "gameplay/obstacle_delay.h"

#include "platform/engine/random.h"

namespace gameplay {

// The upper bound is left out, so 5 gives at most 4.
float DrawObstacleDelay() { return static_cast<float>(eng::Random::Range(0, 5)); }

void ScheduleOrCall(eng::Component& target, std::string_view method, float delaySeconds) {
  if (delaySeconds <= 0.0f) target.CallMethod(method);
  else target.ScheduleCall(method, delaySeconds);
}

}  // namespace gameplay
