/*
 * Keeps the current level's details reachable through one shared reference, set when a level is
 * enabled or by a scene search when it reads null.
 */
#include "gameplay/level_details.h"

#include "gameplay/scene_query.h"
#include "platform/engine/registry.h"

LevelDetails* LevelDetails::Instance() {
  if (!instance) instance = gameplay::FindActiveComponent<LevelDetails>();
  return instance.Get();
}

// The level enabled last takes over the reference.
void LevelDetails::OnEnable() { instance = this; }

ENG_REGISTER_COMPONENT(LevelDetails, [](eng::ClassBuilder<LevelDetails>& c) {
  c.Field("startingPos", &LevelDetails::startingPos)
      .Field("levelName", &LevelDetails::levelName)
      .Field("parSeconds", &LevelDetails::parSeconds);
})
