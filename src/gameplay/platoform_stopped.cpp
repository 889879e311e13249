/*
 * Ends a platform ride by undoing the pick-up made by PlatformMover: the pull stops, the main
 * camera comes back on, and the car is detached and returned to physics.
 */
#include "gameplay/platoform_stopped.h"

#include "gameplay/game_manager.h"
#include "gameplay/platform_mover.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/physics/rigidbody.h"

void PlatoformStopped::PlatformReached() {
  if (PlatformMover* mover = PlatformMover::instance.Get()) mover->moveToCenterPosition = false;
  GameManager* manager = GameManager::_instance.Get();
  if (!manager) return;
  if (manager->mainCamera) manager->mainCamera->SetEnabled(true);
  if (eng::GameObject* car = manager->myPlayer.Get()) {
    // Detached before the body leaves its kinematic state, so physics takes over a car that no
    // longer follows the platform.
    car->transform().SetParent(nullptr, true);
    if (auto* body = car->GetComponent<eng::Rigidbody>()) body->SetKinematic(false);
  }
}

ENG_REGISTER_COMPONENT(PlatoformStopped, [](eng::ClassBuilder<PlatoformStopped>& c) {
  c.Method("PlatformReached", &PlatoformStopped::PlatformReached);
})
