#pragma once
// Per-level data on each level object: where the car starts, the name players see and
// the time a good run takes.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

class LevelDetails : public eng::Component {
 public:
  /// The active level's details: the registered one, else the first active one found in
  /// the scene (which is then registered); nullptr when no level is active.
  static LevelDetails* Instance();

  /// The car's start pose (world position and rotation of this object).
  eng::Ref<eng::GameObject> startingPos;
  std::string levelName;    ///< shown in the level ("Ferry Crossing"); empty: number only
  float parSeconds = 0;     ///< a good run's time; 0: the level has no par

  void OnEnable() override;

 private:
  static inline eng::Ref<LevelDetails> instance;
};
