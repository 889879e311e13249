#pragma once
// The scene's look outside its objects: fog, sky box and ambient light. Static access to
// the current engine's values, as scripts use them; every scene load starts from the
// defaults, so a scene that sets nothing never inherits the previous scene's fog.

#include "platform/engine/color.h"
#include "platform/engine/system.h"
#include "platform/render/material.h"

namespace eng {

struct RenderSettingsValues {
  bool fog = false;
  Color fogColor{0.70f, 0.78f, 0.86f, 1};
  float fogStartDistance = 40.0f;   ///< metres from the camera where fog begins
  float fogEndDistance = 400.0f;    ///< metres where fog hides everything
  SkyMaterial skybox;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
  uint64_t revision = 0;            ///< bumped on every change
};

class RenderSettings {
 public:
  static bool Fog();
  static void SetFog(bool on);
  static Color FogColor();
  static void SetFogColor(Color c);
  /// Linear fog from start to end metres; end is kept above start.
  static void SetFogDistances(float startMeters, float endMeters);
  static float FogStartDistance();
  static float FogEndDistance();
  static const SkyMaterial& Skybox();
  static void SetSkybox(const SkyMaterial& sky);
  static Color AmbientSkyColor();
  static void SetAmbientSkyColor(Color c);
  /// All values at once (the renderer reads them once a frame).
  static const RenderSettingsValues& Values();
  /// Back to the defaults.
  static void Reset();
};

/// Per-engine holder of the settings; resets them when a scene is torn down.
class RenderSettingsSystem : public System {
 public:
  RenderSettingsValues values;
  void OnSceneUnloading(Scene&) override {
    uint64_t rev = values.revision + 1;
    values = RenderSettingsValues{};
    values.revision = rev;
  }
};

}  // namespace eng
