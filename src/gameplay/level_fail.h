#pragma once
// The "LevelFail" screen: home, retry, or a named scene.

#include <string>

#include "platform/engine/component.h"

class LevelFail : public eng::Component {
 public:
  void Start() override;

  void HomeBtnClicked();
  /// Requests "LevelSelection", then "Level<N>" for a current level N of 1 to 10.
  void RetryBtnClicked();
  void LoadGame(std::string levelName);
};
