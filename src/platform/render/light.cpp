/*
 * Lists the light in the current engine's RenderWorld while it is enabled, and registers its
 * colour, intensity and shadow strength as fields by name.
 */
#include "platform/render/light.h"

#include "platform/engine/registry.h"
#include "platform/render/render_world.h"

namespace eng {
void Light::OnEnable() { RenderWorld::Current().Add(this); }
void Light::OnDisable() { RenderWorld::Current().Remove(this); }
}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Light, "Light", [](eng::ClassBuilder<eng::Light>& c) {
  c.Field("color", &eng::Light::color)
      .Field("intensity", &eng::Light::intensity)
      .Field("shadowStrength", &eng::Light::shadowStrength);
})
