#pragma once
// Fades of a UI element's colour alpha, run by the tween system like any other tween.

#include "platform/tween/tween.h"

namespace eng {

class Graphic;

class AlphaTween {
 public:
  /// Colour alpha of a UI image or text to `to` (0..1). A null graphic logs a warning and
  /// does nothing.
  static TweenHandle Start(Graphic* graphic, float to, float seconds);
  static TweenHandle Start(Graphic& graphic, float to, float seconds) { return Start(&graphic, to, seconds); }
};

}  // namespace eng
