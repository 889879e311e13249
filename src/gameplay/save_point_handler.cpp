/*
 * Publishes the awakened handler through a static reference and registers its save-point field by
 * name.
 */
#include "gameplay/save_point_handler.h"

#include "platform/engine/registry.h"

void SavePointHandler::Awake() { instance = this; }

ENG_REGISTER_COMPONENT(SavePointHandler, [](eng::ClassBuilder<SavePointHandler>& c) {
  c.Field("currentSavePoint", &SavePointHandler::currentSavePoint);
})
