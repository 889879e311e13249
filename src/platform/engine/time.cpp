/*
 * Advances the scaled and unscaled clocks once per frame and gives scripts static access to the
 * current engine's clock. Apart from FixedDeltaTime, which returns a constant, the static
 * functions go through Engine::Current().
 */
#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace eng {

double Time::BeginFrame(double unscaledSeconds) {
  unscaledDelta_ = std::max(0.0, unscaledSeconds);
  unscaled_ += unscaledDelta_;
  // The cap comes before the scale: a 1 s hitch at scale 2 gives 0.25 * 2 = 0.5 scaled seconds,
  // while unscaled time gains the full second.
  scaledDelta_ = std::min(unscaledDelta_, kMaxFrameSeconds) * scale_;
  scaled_ += scaledDelta_;
  return scaledDelta_;
}

float Time::DeltaTime() { return static_cast<float>(Engine::Current().GetTime().ScaledDelta()); }
float Time::UnscaledDeltaTime() {
  return static_cast<float>(Engine::Current().GetTime().UnscaledDelta());
}
float Time::FixedDeltaTime() { return static_cast<float>(kFixedStepSeconds); }
double Time::TimeSeconds() { return Engine::Current().GetTime().ScaledTime(); }
double Time::UnscaledTimeSeconds() { return Engine::Current().GetTime().UnscaledTime(); }
float Time::TimeScale() { return Engine::Current().GetTime().Scale(); }
void Time::SetTimeScale(float scale) { Engine::Current().GetTime().SetScale(scale); }
uint64_t Time::FrameCount() { return Engine::Current().GetTime().Frames(); }

}  // namespace eng
