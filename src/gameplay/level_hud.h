#pragma once
// The level's heads-up display: level number and name, the clock, the speed, a bar of the
// way to the finish, the save points passed, and short notices. Every element is optional.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class LevelHud : public eng::Component {
 public:
  /// The running level scene's HUD; reads null once that scene has closed.
  static inline eng::Ref<LevelHud> instance;

  eng::Ref<eng::Text> levelTxt;             ///< "LEVEL 3  Ferry Crossing"
  eng::Ref<eng::Text> timeTxt;              ///< "0:42.37"
  eng::Ref<eng::Text> speedTxt;             ///< "87"
  eng::Ref<eng::RectTransform> progressFill;  ///< stretched from the left to the share made
  eng::Ref<eng::Text> progressTxt;          ///< "64%"
  eng::Ref<eng::Text> savePointsTxt;        ///< "SAVE 1/2"
  eng::Ref<eng::GameObject> notice;         ///< shown for noticeSeconds by ShowNotice
  eng::Ref<eng::Text> noticeTxt;
  float noticeSeconds = 2.5f;

  void Awake() override;
  void Update() override;

  /// Shows a short line over the level (a put-back, ...).
  void ShowNotice(const std::string& text);
  void HideNotice();

  /// The speed as shown: km/h, whole numbers, never negative.
  static int SpeedKmh(float metresPerSecond);

 private:
  void ShowLevel();
  bool levelShown_ = false;
};
