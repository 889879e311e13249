/*
 * Carries the car along a moving platform. The trigger contact attaches the car, makes its body
 * kinematic, starts the ride and turns the main camera off. FixedUpdate then draws the car inwards
 * until moveToCenterFalse or PlatoformStopped clears the flag; the latter also undoes the
 * attachment, the kinematic state and the camera change.
 */
#include "gameplay/platform_mover.h"

#include <glm/glm.hpp>

#include "gameplay/game_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"

void PlatformMover::Awake() { instance = this; }

void PlatformMover::OnTriggerEnter(eng::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  GameManager* manager = GameManager::_instance.Get();
  if (!manager || !manager->myPlayer) {
    eng::Log::Error("PlatformMover: no level manager with a car; nothing picked up");
    return;
  }
  myPlayer = manager->myPlayer;
  if (anim) anim->SetTrigger("Platform1");
  // As a child of the platform, the car has a local position measured from it, which the pull in
  // FixedUpdate relies on.
  myPlayer->transform().SetParent(&transform(), true);
  if (auto* body = myPlayer->GetComponent<eng::Rigidbody>()) body->SetKinematic(true);
  if (triggerObj) triggerObj->SetEnabled(false);
  moveToCenterPosition = true;
  if (manager->mainCamera) manager->mainCamera->SetEnabled(false);
}

void PlatformMover::FixedUpdate() {
  if (!moveToCenterPosition) return;
  if (myPlayer) {
    eng::Transform& car = myPlayer->transform();
    glm::vec3 local = car.LocalPosition();
    // With a fixed step of 0.02 s the weight is 0.1, so a local x of 2 becomes 1.8, then 1.62.
    // Local y shrinks the same way and z keeps its value.
    float weight = 5.0f * eng::Time::FixedDeltaTime();
    car.SetLocalPosition(glm::mix(local, glm::vec3(0.0f, 0.0f, local.z), weight));
  }
  // Each step adds a call; the first one ends the pull 3 s after it began.
  ScheduleCall("moveToCenterFalse", 3.0f);
}

void PlatformMover::moveToCenterFalse() { moveToCenterPosition = false; }

ENG_REGISTER_COMPONENT(PlatformMover, [](eng::ClassBuilder<PlatformMover>& c) {
  c.Field("moveToCenterPosition", &PlatformMover::moveToCenterPosition)
      .Field("triggerObj", &PlatformMover::triggerObj)
      .Field("myPlayer", &PlatformMover::myPlayer)
      .Field("platformCamera", &PlatformMover::platformCamera)
      .Field("anim", &PlatformMover::anim)
      .Method("moveToCenterFalse", &PlatformMover::moveToCenterFalse);
})
