#pragma once
// Base of the UI elements that draw something (images, texts): a colour with alpha and
// whether the element catches the pointer.

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color;                ///< multiplied into what is drawn; a is the opacity 0..1
  bool raycastTarget = true;  ///< false: the pointer passes through to what lies behind

  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// Fades the colour's alpha to `alpha` over `seconds` (0: at once), optionally on
  /// unscaled time. A later fade replaces a running one and starts from where it is.
  void CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale);
};

}  // namespace eng
