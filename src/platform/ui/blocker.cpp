/*
 * Registers Blocker by name, with its colour as a field.
 */
#include "platform/ui/blocker.h"

#include "platform/engine/registry.h"

ENG_REGISTER_COMPONENT_AS(eng::Blocker, "Blocker", [](eng::ClassBuilder<eng::Blocker>& c) {
  c.Field("color", &eng::Blocker::color);
})
