#include "platform/audio/engine_sound.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"

namespace eng {

void EngineSound::OnEnable() {
  hasLast_ = false;
  speed_ = 0;
  Audio::SetEngineSound(true, 0);
}

void EngineSound::LateUpdate() {
  glm::vec3 p = transform().Position();
  float dt = Time::DeltaTime();
  // A frozen clock (time scale 0) or the first frame gives no speed reading; keep the last.
  if (hasLast_ && dt > 0) {
    // A respawn teleports the car: cap the reading at a speed no car reaches.
    float measured = std::min(glm::length(p - last_) / dt, 150.0f);
    float k = std::clamp(smoothing, 0.0f, 0.99f);
    speed_ = speed_ * k + measured * (1 - k);
  }
  last_ = p;
  hasLast_ = true;
  Audio::SetEngineSound(Time::TimeScale() > 0, speed_, throttle);
}

void EngineSound::OnDisable() { Audio::SetEngineSound(false, 0); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::EngineSound, "EngineSound", [](eng::ClassBuilder<eng::EngineSound>& c) {
  c.Field("smoothing", &eng::EngineSound::smoothing);
})
