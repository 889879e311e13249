#pragma once
// A soft dark disc on the first surface below the object: the cheap shadow that makes a
// car's height over an elevated track readable.

#include "platform/engine/component.h"

namespace eng {

class BlobShadow : public Component {
 public:
  float radius = 1.4f;           ///< metres at ground contact
  float opacity = 0.55f;         ///< at ground contact; fades with height
  float maxDistance = 25.0f;     ///< metres below the object that are searched

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
