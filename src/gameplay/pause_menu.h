#pragma once
// The level's pause: a pause control, the back key (Escape, gamepad B) and the pause key
// (P, gamepad Start) open a page that holds the game time still, with resume, restart,
// reset car, level selection and home. While the level scene runs it owns the back key,
// so the ad kit's exit page is not opened over a level. It also keeps the driving
// controls and the pause control hidden while any page covers the level.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class PauseMenu : public eng::Component {
 public:
  /// The running level scene's pause; reads null once that scene has closed.
  static inline eng::Ref<PauseMenu> instance;

  eng::Ref<eng::GameObject> pausePage;      ///< the page; hidden when the level starts
  eng::Ref<eng::GameObject> pauseBtn;       ///< the on-screen pause control
  eng::Ref<eng::GameObject> driveControls;  ///< the on-screen driving controls

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void PauseBtnClicked();
  void ResumeBtnClicked();
  void RestartBtnClicked();
  void ResetCarBtnClicked();
  void LevelSelectionBtnClicked();
  void HomeBtnClicked();

  bool IsPaused() const { return paused_; }
  /// A page lies over the level (pause, pre-fail) or the run is over.
  bool IsLevelCovered() const;

 private:
  bool CanPause() const;
  void SetPaused(bool paused);
  void Leave();
  void ShowControls();

  bool paused_ = false;
  bool savePointTextHidden_ = false;  // the save-point line was up when the page opened
};
