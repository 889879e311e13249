#pragma once
// The out-of-step start shared by hammers and other animated obstacles.

#include <string_view>

#include "platform/engine/component.h"

namespace gameplay {

/// A whole number of seconds from 0 to 4, each equally likely.
float DrawObstacleDelay();
/// Calls the registered method after delaySeconds; a delay of 0 calls it at once.
void ScheduleOrCall(eng::Component& target, std::string_view method, float delaySeconds);

}  // namespace gameplay
