#pragma once
// Remembers the last save point the car passed in this level run.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class SavePointHandler : public eng::Component {
 public:
  /// The running level scene's handler; reads null once that scene has closed.
  static inline eng::Ref<SavePointHandler> instance;

  /// The last save point passed (its object's transform is the respawn pose); empty until one is passed.
  eng::Ref<eng::GameObject> currentSavePoint;

  void Awake() override;
};
