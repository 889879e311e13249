#pragma once
// The level scene's manager: turns the chosen car and level numbers into a running level,
// applies the level's sky, and respawns the car at the last save point.

#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"

class GameManager : public eng::Component {
 public:
  /// The running level scene's manager; reads null once that scene has closed.
  static inline eng::Ref<GameManager> _instance;

  std::vector<eng::Ref<eng::GameObject>> myCars;    ///< element 0 is car 1; inactive in the file
  std::vector<eng::Ref<eng::GameObject>> myLevels;  ///< element 0 is level 1; inactive in the file
  std::vector<eng::SkyMaterial> skyBoxMaterials;    ///< one sky per level, in level order
  std::vector<eng::Color32> skyboxColor;            ///< one ambient sky colour per level
  eng::Ref<eng::GameObject> myPlayer;               ///< the active car, set at start
  eng::Ref<eng::Camera> mainCamera;                 ///< switched off while a platform carries the car

  void Start() override;

  /// Puts the car 2 units above the current save point, turned as it is, frozen for 1 s.
  void RespawnPlayerToSavePoint();
  /// Ends the freeze of a respawn (scheduled by name).
  void UnFreezPlayer();
  /// Shows the save-point text for 3 s.
  void ShowSavePointTextEffect();
  void HideSavePointTextEffect();
  /// Fog on, the level's sky box and ambient sky colour.
  void SetSkyBoxProperties();

 private:
  void ActivateCar();
  void ActivateLevel();
  void PlaceCarAtStart();
  void SetCarKinematic(bool kinematic);

  int level_ = 1;  // the level number in use after the start's range check
};
