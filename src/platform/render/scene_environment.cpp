/*
 * Hands a component's six look fields to RenderSettings once, in Awake, and registers the same
 * fields by name. The settings are shared, so with two such components the last one to wake wins.
 * Changing a field after Awake does nothing by itself.
 */
#include "platform/render/scene_environment.h"

#include "platform/engine/registry.h"
#include "platform/render/render_settings.h"

namespace eng {

void SceneEnvironment::Awake() {
  // Fog colour and distances are handed over even when fog is false.
  RenderSettings::SetFog(fog);
  RenderSettings::SetFogColor(fogColor);
  RenderSettings::SetFogDistances(fogStartDistance, fogEndDistance);
  RenderSettings::SetSkybox(skybox);
  RenderSettings::SetAmbientSkyColor(ambientSkyColor);
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::SceneEnvironment, "SceneEnvironment",
                          [](eng::ClassBuilder<eng::SceneEnvironment>& c) {
                            c.Field("fog", &eng::SceneEnvironment::fog)
                                .Field("fogColor", &eng::SceneEnvironment::fogColor)
                                .Field("fogStartDistance", &eng::SceneEnvironment::fogStartDistance)
                                .Field("fogEndDistance", &eng::SceneEnvironment::fogEndDistance)
                                .Field("skybox", &eng::SceneEnvironment::skybox)
                                .Field("ambientSkyColor", &eng::SceneEnvironment::ambientSkyColor);
                          })
