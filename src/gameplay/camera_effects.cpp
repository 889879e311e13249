/*
 * Reacts to objects entering the trigger: those not tagged Player are ignored, and without a chase
 * camera in the scene only the log is written.
 */
#include "gameplay/camera_effects.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/vehicle/chase_camera.h"

void CameraEffects::OnTriggerEnter(eng::GameObject& other) {
  eng::Log::Info("coll enter");
  if (!other.CompareTag("Player")) return;
  eng::Log::Info("coll enter" + other.Tag());
  if (auto* chase = eng::ChaseCamera::FindInScene()) {
    chase->NextView();
    chase->SetWheelView();
  }
}

ENG_REGISTER_COMPONENT(CameraEffects)
