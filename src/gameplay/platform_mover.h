#pragma once
// On each moving platform: picks the car up once per level run, carries it along its
// ride and pulls it to the platform's centre line for the first 3 s.

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"

class PlatformMover : public eng::Component {
 public:
  /// The platform that registered last (each registers when it is created).
  static inline eng::Ref<PlatformMover> instance;

  bool moveToCenterPosition = false;      ///< true while the car is pulled to the centre line
  eng::Ref<eng::BoxCollider> triggerObj;  ///< the pick-up volume; switched off after the first pick-up
  eng::Ref<eng::GameObject> myPlayer;     ///< the car, taken from the level's manager at pick-up
  eng::Ref<eng::Camera> platformCamera;   ///< a camera on the platform; no code switches it
  eng::Ref<eng::Animator> anim;           ///< plays the ride on the trigger "Platform1"

  void Awake() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void FixedUpdate() override;

  /// Ends the pull to the centre line (scheduled by name).
  void moveToCenterFalse();
};
