#pragma once
// An on-screen driving control: while the pointer holds it down, its driving key is held,
// so a mouse or a touch screen can drive the car as the keyboard does.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/ui/pointer_handler.h"

namespace eng {

class DriveButton : public Component, public PointerHandler {
 public:
  /// "accelerate", "brake", "left", "right" or "handbrake".
  std::string action = "accelerate";

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  /// A control hidden or removed mid-press lets go of its key.
  void OnDisable() override;
  bool IsHeld() const { return held_; }

 private:
  void ResolveKey();
  Key key_ = Key::Accelerate;  // the key held by the current press
  std::string warnedFor_;
  bool held_ = false;
};

}  // namespace eng
