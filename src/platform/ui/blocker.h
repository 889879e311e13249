#pragma once
// A full-screen layer for popups: it covers its whole canvas whatever its rectangle,
// draws its colour (transparent by default) and stops the pointer from reaching anything
// drawn before it. Keyboard focus stays on the buttons drawn after the topmost blocker.

#include "platform/ui/graphic.h"

namespace eng {

class Blocker : public Graphic {
 public:
  Blocker() { color = {0, 0, 0, 0}; }
};

}  // namespace eng
