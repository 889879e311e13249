#pragma once
// Jitters its object's local x and z while a shake stretch runs.

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class CameraShake : public eng::Component {
 public:
  /// Keeps running jitters going; clearing it ends every one of them within two frames.
  bool shakeNow = false;

  /// The jitter routine, for the caller to run as a routine of its own. Lasts until its
  /// counted frame time reaches durationSeconds (one frame counted per two-frame pass) or
  /// shakeNow is found false, then puts the object back where the routine found it. Ends
  /// quietly if this component goes away first.
  eng::Routine Shake(float durationSeconds, float magnitude);
};
