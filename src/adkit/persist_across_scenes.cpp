/*
 * Marks its object persistent as it wakes, before Start would run.
 */
#include "adkit/persist_across_scenes.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

void PersistAcrossScenes::Awake() { gameObject().MarkPersistent(); }

ENG_REGISTER_COMPONENT(PersistAcrossScenes)
