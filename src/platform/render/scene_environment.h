#pragma once
// Sets the scene's fog, sky box and ambient colour from its fields when it wakes, so a
// scene file can carry its look (menus, the showroom); scripts may change them later.

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"

namespace eng {

class SceneEnvironment : public Component {
 public:
  bool fog = false;
  Color fogColor{0.70f, 0.78f, 0.86f, 1};
  float fogStartDistance = 40.0f;
  float fogEndDistance = 400.0f;
  SkyMaterial skybox;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};

  void Awake() override;
};

}  // namespace eng
