#pragma once
// Rounds the corners of a UI image drawn as a solid panel (no sprite).

#include "platform/engine/component.h"

namespace eng {

class RoundedCorners : public Component {
 public:
  float radius = 16.0f;  ///< canvas units at the 1920x1080 reference
};

}  // namespace eng
