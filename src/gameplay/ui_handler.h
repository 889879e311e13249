#pragma once
// The level scene's three overlay objects: the regenerating sign, the pre-fail page and
// the save-point text.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class UIHandler : public eng::Component {
 public:
  /// The running level scene's handler; reads null once that scene has closed.
  static inline eng::Ref<UIHandler> instance;

  eng::Ref<eng::GameObject> regeneratingObj;   ///< shown while a respawned car is frozen
  eng::Ref<eng::GameObject> preLevelFailPage;  ///< the pre-fail page
  eng::Ref<eng::GameObject> savepointTxt;      ///< tells the player a save point was reached

  void Awake() override;
};
