/*
 * Shows one car look and turns this object a little each frame. The choice is read only in Start,
 * so a later change shows when the scene starts again.
 */
#include "frontend/showcase_car.h"

#include "core/game_enums.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

#include <glm/gtc/quaternion.hpp>

int ShowcaseCar::ShownCar() const {
  int n = static_cast<int>(looks.size());
  int car = GameEnums::iselectedCar;
  // With 5 looks, a choice of 0 or 6 falls back to car 1.
  return car >= 1 && car <= n ? car : 1;
}

void ShowcaseCar::Start() {
  int shown = ShownCar();
  for (size_t i = 0; i < looks.size(); ++i)
    if (eng::GameObject* look = looks[i].Get()) look->SetActive(static_cast<int>(i) + 1 == shown);
}

void ShowcaseCar::Update() {
  // Turned as a quaternion: Euler angles read back past 90 degrees come out flipped.
  eng::Transform& t = transform();
  float radians = glm::radians(degreesPerSecond * eng::Time::DeltaTime());
  // Multiplying from the left turns about the parent's vertical axis, so a tilted object keeps its
  // tilt while it spins.
  t.SetLocalRotation(glm::angleAxis(radians, glm::vec3(0, 1, 0)) * t.LocalRotation());
}

ENG_REGISTER_COMPONENT(ShowcaseCar, [](eng::ClassBuilder<ShowcaseCar>& c) {
  c.Field("looks", &ShowcaseCar::looks).Field("degreesPerSecond", &ShowcaseCar::degreesPerSecond);
})
