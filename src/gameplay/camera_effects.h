#pragma once
// A trigger volume along the track that switches the chase camera to its wheel view.

#include "platform/engine/component.h"

class CameraEffects : public eng::Component {
 public:
  void OnTriggerEnter(eng::GameObject& other) override;
};
