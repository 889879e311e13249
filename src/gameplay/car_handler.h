#pragma once
// On each car: reacts to the level's trigger volumes (finish, fall zones, save points,
// camera-shake stretches).

#include "gameplay/camera_shake.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/vehicle/chase_camera.h"

class CarHandler : public eng::Component {
 public:
  eng::Ref<eng::ChaseCamera> chaseCam;  ///< looked up when the car starts
  eng::Ref<CameraShake> camShake;       ///< the scene's jitter, looked up when the car starts

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;

  void LoadLevelCompleteScene();
  void LoadLevelFailScene();

 private:
  void ReachFinish();
  void Fall();
  void PassSavePoint(eng::GameObject& savePoint);
  void StartShake();
  void StopShake();
};
