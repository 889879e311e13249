/*
 * Registers RoundedCorners and binds its radius by name; nothing is drawn here.
 */
#include "platform/render/rounded_corners.h"

#include "platform/engine/registry.h"

ENG_REGISTER_COMPONENT_AS(eng::RoundedCorners, "RoundedCorners", [](eng::ClassBuilder<eng::RoundedCorners>& c) {
  c.Field("radius", &eng::RoundedCorners::radius);
})
