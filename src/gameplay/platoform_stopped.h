#pragma once
// On each moving platform: releases the car when the ride's animation ends.

#include "platform/engine/component.h"

class PlatoformStopped : public eng::Component {
 public:
  /// Called by the ride's animation event at its end.
  void PlatformReached();
};
