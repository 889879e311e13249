#include "gameplay/level_scene_choice.h"

#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"

void LevelSceneChoice::Awake() {
  if (level < 1) {
    eng::Log::Error(eng::Str("LevelSceneChoice: level ", level, " is not a level; the chosen level plays"));
    return;
  }
  // Both records: the level scene activates by the first, the page hook and the outcome
  // screens report the second.
  GameEnums::iselectedLevel = level;
  SharedSelection::SetLevelNumber(level);
}

ENG_REGISTER_COMPONENT(LevelSceneChoice, [](eng::ClassBuilder<LevelSceneChoice>& c) {
  c.Field("level", &LevelSceneChoice::level);
})
