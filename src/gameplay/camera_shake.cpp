#include "gameplay/camera_shake.h"

#include <glm/glm.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"

eng::Routine CameraShake::Shake(float durationSeconds, float magnitude) {
  // The routine may be owned by another component (the car), so it may outlive this one:
  // every resumption goes through the handle.
  eng::Ref<CameraShake> self(this);
  const glm::vec3 rest = transform().LocalPosition();
  float elapsed = 0.0f;
  while (elapsed < durationSeconds) {
    if (!self || !self->shakeNow) break;
    float x = eng::Random::Range(-1.0f, 1.0f) * magnitude;
    float z = eng::Random::Range(-1.0f, 1.0f) * magnitude;
    self->transform().SetLocalPosition({x, rest.y, z});
    co_await eng::NextFrame{};
    elapsed += eng::Time::DeltaTime();
    co_await eng::NextFrame{};
  }
  if (self) self->transform().SetLocalPosition(rest);
}

ENG_REGISTER_COMPONENT(CameraShake, [](eng::ClassBuilder<CameraShake>& c) {
  c.Field("shakeNow", &CameraShake::shakeNow);
})
