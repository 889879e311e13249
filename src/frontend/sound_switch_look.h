#pragma once
// Makes the settings page's sound picture read as a switch: the knob slides to the side
// of the state and the label says ON or OFF. It follows the picture the page shows, so the
// page's own toggle stays the one source of the state.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
class RectTransform;
}
class SettngsPage;

class SoundSwitchLook : public eng::Component {
 public:
  eng::Ref<SettngsPage> page;
  eng::Ref<eng::RectTransform> knob;  ///< placed at +knobTravel (on) or -knobTravel (off)
  eng::Ref<eng::Text> stateText;      ///< "ON" / "OFF", on the side the knob leaves free
  float knobTravel = 56;              ///< canvas units from the switch's middle

  void LateUpdate() override;
  /// Whether the page shows its sound-on picture.
  bool ShowsOn() const;
};
