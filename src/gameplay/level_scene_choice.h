#pragma once
// In the scenes "Level1".."Level10": the level scene built on "GameScene" that plays one
// level, whatever was chosen before. Retry opens the failed level's own scene.

#include "platform/engine/component.h"

class LevelSceneChoice : public eng::Component {
 public:
  int level = 1;  ///< the level this scene plays, 1..10

  /// Before the level scene's start picks the level to activate.
  void Awake() override;
};
