#pragma once
// Beside the configuration reader of the ad kit test pages: the pages exercise the kit on
// the reader's scene values alone, so the download that the reader starts on creation is
// stopped before it can run its parse step and the boot hand-off to the main menu.

#include "platform/engine/component.h"

class AdsetupConfigHolder : public eng::Component {
 public:
  /// Must come after the reader on the same object, so that the reader woke first.
  void Awake() override;
};
