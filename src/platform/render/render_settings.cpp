/*
 * Reads and writes the fog, sky and ambient values held by the current engine's
 * RenderSettingsSystem, which is added on first use. Setters go through Changed, so the revision
 * rises even when the new value equals the old.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace eng {
namespace {

RenderSettingsValues& V() { return Engine::Current().GetOrAddSystem<RenderSettingsSystem>().values; }

RenderSettingsValues& Changed() {
  RenderSettingsValues& v = V();
  ++v.revision;
  return v;
}

float Finite(float x, float fallback) { return std::isfinite(x) ? x : fallback; }

}  // namespace

bool RenderSettings::Fog() { return V().fog; }
void RenderSettings::SetFog(bool on) { Changed().fog = on; }
Color RenderSettings::FogColor() { return V().fogColor; }
void RenderSettings::SetFogColor(Color c) { Changed().fogColor = c; }

void RenderSettings::SetFogDistances(float startMeters, float endMeters) {
  RenderSettingsValues& v = Changed();
  // The start is stored first because the end is derived from it. Distances (40, 10) become 40 and
  // 40.01, and a non-finite end becomes start + 1.
  v.fogStartDistance = std::max(0.0f, Finite(startMeters, 0));
  v.fogEndDistance = std::max(v.fogStartDistance + 0.01f, Finite(endMeters, v.fogStartDistance + 1));
}

float RenderSettings::FogStartDistance() { return V().fogStartDistance; }
float RenderSettings::FogEndDistance() { return V().fogEndDistance; }
const SkyMaterial& RenderSettings::Skybox() { return V().skybox; }
void RenderSettings::SetSkybox(const SkyMaterial& sky) { Changed().skybox = sky; }
Color RenderSettings::AmbientSkyColor() { return V().ambientSkyColor; }
void RenderSettings::SetAmbientSkyColor(Color c) { Changed().ambientSkyColor = c; }
const RenderSettingsValues& RenderSettings::Values() { return V(); }

void RenderSettings::Reset() {
  // Saved before the defaults overwrite it with 0, so the count keeps rising across resets.
  uint64_t rev = V().revision + 1;
  V() = RenderSettingsValues{};
  V().revision = rev;
}

}  // namespace eng
