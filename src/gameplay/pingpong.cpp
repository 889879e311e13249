/*
 * Starts one endless linear scale tween, each half swing taking 0.5 s.
 */
#include "gameplay/pingpong.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/tween/tween.h"

void Pingpong::Start() {
  // Starting from the current scale keeps z unchanged.
  glm::vec3 to = transform().LocalScale();
  to.x = 1.1f;
  to.y = 1.1f;
  eng::Tween::Scale(gameObject(), to, 0.5f, eng::Axes::XY).SetLoopPingPong(-1).SetEase("linear");
}

ENG_REGISTER_COMPONENT(Pingpong)
