/*
 * Steps a car number, counted from 1, through the showroom and keeps the camera and the controls
 * in line with it. SetCarIndex writes the number to the component and to SharedSelection together,
 * so changes should go through it. Next and Previous move the number first, then the camera, then
 * the buttons. Until the unlock setting reads 5, car 1 offers Select and later cars offer the
 * video control instead.
 */
#include "frontend/camera_handler.h"

#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "frontend/scene_controls.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/services/settings.h"
#include "platform/tween/tween.h"

void CameraHandler::Start() {
  _instance = this;
  // Each start of the showroom returns to car 1 and overwrites the number held in SharedSelection.
  SetCarIndex(1);
  eng::SetActive(previousBtn, false);
  PageHook::Run(PageHook::Page::upgrade, 1);
}

// One stored value covers the whole line-up: CarVideoManager writes 5 when its counter runs out,
// and no car is unlocked singly.
bool CameraHandler::AllCarsUnlocked() { return eng::Settings::GetInt(GameEnums::isCarUnlocked) == 5; }

void CameraHandler::SetCarIndex(int index) {
  carIndex = index;
  SharedSelection::SetCarIndex(index);
}

void CameraHandler::NextCar() {
  const int n = CarCount();
  if (carIndex < n) {
    SetCarIndex(carIndex + 1);
    CameraChangePosition(carIndex);
  }
  // The buttons are refreshed even when no step was taken. With three cars, a press on car 2 moves
  // to 3, hides Next and shows Previous.
  eng::SetActive(nextBtn, carIndex != n);
  eng::SetActive(previousBtn, carIndex != 1);
  if (!AllCarsUnlocked()) VideoButtonChecking();
}

void CameraHandler::PreviousCar() {
  eng::SetActive(nextBtn, true);
  // The hidden Previous control keeps this from car 1; a call by name must not leave 1..N.
  if (carIndex > 1) {
    SetCarIndex(carIndex - 1);
    eng::Log::Info(eng::Str("car index ", carIndex));
    CameraChangePosition(carIndex);
  }
  // Car 1 needs no unlocking, so Select comes back here whatever the setting says.
  if (carIndex == 1) {
    eng::SetActive(previousBtn, false);
    eng::SetActive(videoBtn, false);
    eng::SetActive(selectBtn, true);
  }
  if (!AllCarsUnlocked()) VideoButtonChecking();
}

void CameraHandler::CameraChangePosition(int _vehicle) {
  // The step limit comes from vehiclesArray but the points come from camPosArray, so a shorter
  // point list has to be caught here. The car number has already changed by then; only the camera
  // stays put.
  if (_vehicle < 1 || _vehicle > static_cast<int>(camPosArray.size())) {
    eng::Log::Warning(eng::Str("CameraHandler: no camera point for car ", _vehicle));
    return;
  }
  // Car 3 reads element 2. The zero passed for y below has no effect, as the tween is limited to x
  // and z.
  const glm::vec3& point = camPosArray[_vehicle - 1];
  // A new glide replaces a running one and starts from where the camera is.
  eng::Tween::Move(gameObject(), glm::vec3(point.x, 0.0f, point.z), 1.0f, eng::Axes::XZ)
      .SetEase(eng::Ease::OutExpo);
}

void CameraHandler::VideoButtonChecking() {
  if (carIndex < 2)
    VideoBtnDisable();
  else
    VideoBtnEnable();
}

void CameraHandler::VideoBtnEnable() {
  eng::SetActive(videoBtn, true);
  eng::SetActive(selectBtn, false);
}

void CameraHandler::VideoBtnDisable() {
  eng::SetActive(videoBtn, false);
  eng::SetActive(selectBtn, true);
}

void CameraHandler::SelectClick() {
  // The choice goes to both stores before the scene changes, because this component does not
  // outlive its scene.
  GameEnums::iselectedCar = carIndex;
  SharedSelection::SetCarIndex(carIndex);
  eng::SceneManager::LoadScene("LevelSelection");
}

void CameraHandler::BackClick() { eng::SceneManager::LoadScene("MenuScene"); }

ENG_REGISTER_COMPONENT(CameraHandler, [](eng::ClassBuilder<CameraHandler>& c) {
  c.Field("vehiclesArray", &CameraHandler::vehiclesArray)
      .Field("camPosArray", &CameraHandler::camPosArray)
      .Field("nextBtn", &CameraHandler::nextBtn)
      .Field("previousBtn", &CameraHandler::previousBtn)
      .Field("selectBtn", &CameraHandler::selectBtn)
      .Field("videoBtn", &CameraHandler::videoBtn)
      .Method("NextCar", &CameraHandler::NextCar)
      .Method("PreviousCar", &CameraHandler::PreviousCar)
      .Method("CameraChangePosition", &CameraHandler::CameraChangePosition)
      .Method("VideoButtonChecking", &CameraHandler::VideoButtonChecking)
      .Method("VideoBtnEnable", &CameraHandler::VideoBtnEnable)
      .Method("VideoBtnDisable", &CameraHandler::VideoBtnDisable)
      .Method("SelectClick", &CameraHandler::SelectClick)
      .Method("BackClick", &CameraHandler::BackClick);
})
