#pragma once
// Press feedback for any control: when a pointer goes down on it, its object swells and
// springs back to its own size. Put it on the object that carries the Button.

#include "platform/engine/component.h"
#include "platform/ui/pointer_handler.h"

class ButtonTouchFeel : public eng::Component, public eng::PointerHandler {
 public:
  void OnPointerDown(const eng::PointerEventData& e) override;
};
