#pragma once
// Keeps its object alive across scene loads (the ad kit and the configuration reader).

#include "platform/engine/component.h"

class PersistAcrossScenes : public eng::Component {
 public:
  void Awake() override;
};
