#pragma once
// Put on the camera the player hears the world from: placed sounds (a hammer's thud) fall
// off with their distance from it.

#include "platform/engine/component.h"

namespace eng {

class AudioListener : public Component {
 public:
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace eng
