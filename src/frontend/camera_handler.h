#pragma once
// The showroom camera: steps through the cars with Next and Previous, glides to the car in
// view, swaps Select for the watch-video control on locked cars, and stores the chosen car.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class CameraHandler : public eng::Component {
 public:
  /// The showroom that started last; null once its scene closed. The chosen car number
  /// itself outlives the scene in SharedSelection.
  static inline eng::Ref<CameraHandler> _instance;

  std::vector<eng::Ref<eng::GameObject>> vehiclesArray;  ///< the cars in showroom order; only the count is used
  std::vector<glm::vec3> camPosArray;  ///< camera x and z for car k at element k-1; y is not used
  eng::Ref<eng::GameObject> nextBtn;
  eng::Ref<eng::GameObject> previousBtn;
  eng::Ref<eng::GameObject> selectBtn;
  eng::Ref<eng::GameObject> videoBtn;  ///< shown in place of Select on a locked car
  int carIndex = 1;                    ///< car in view, counted from 1, within 1..N

  void Start() override;

  void NextCar();
  void PreviousCar();
  /// Glides the camera in 1 s (easeOutExpo) to car `_vehicle`'s x and z, keeping its height.
  void CameraChangePosition(int _vehicle);
  void VideoButtonChecking();
  void VideoBtnEnable();
  void VideoBtnDisable();
  /// Stores the car in view as the chosen one and opens the level selection.
  void SelectClick();
  void BackClick();
  int CarSelected() const { return carIndex; }

  /// The number of cars, N.
  int CarCount() const { return static_cast<int>(vehiclesArray.size()); }

 private:
  void SetCarIndex(int index);
  static bool AllCarsUnlocked();
};
