#pragma once
// The directional light (the sun). The first enabled one lights the scene; it shines
// along its transform's forward.

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace eng {

class Light : public Component {
 public:
  Color color{1.0f, 0.97f, 0.90f, 1};
  float intensity = 1.0f;
  float shadowStrength = 0.6f;  ///< darkness of blob shadows, 0..1

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
