#pragma once
// On a rate control: hides it once the player has been sent to the store page.

#include "platform/engine/component.h"

class CheckRateButton : public eng::Component {
 public:
  void OnEnable() override;
};
