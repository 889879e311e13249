#pragma once
// Keyboard and gamepad players get a focused button as soon as a page shows, so the arrows
// and Confirm work without picking one with Tab first; the focus also comes back to this
// button when the focused one was hidden or destroyed (Next on the last car, a page left).

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class Button;
}

class DefaultFocus : public eng::Component {
 public:
  eng::Ref<eng::Button> button;  ///< the button to focus; empty: the Button on this object
  /// false: only take a focus that was lost, never move one that is still usable.
  bool takeWhenShown = true;

  void OnEnable() override;
  void Update() override;

 private:
  eng::Button* Target() const;
};
