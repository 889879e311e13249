/*
 * Gives the front-end screens a text setter that tolerates empty references and a decrement that
 * cannot overflow.
 */
#include "frontend/scene_controls.h"

#include <limits>

#include "platform/ui/text.h"

namespace frontend {

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (eng::Text* t = text.Get()) t->text = value;
}

int OneLess(int value) {
  // Subtracting from the smallest int would be signed overflow, which is undefined in C++.
  return value == std::numeric_limits<int>::min() ? value : value - 1;
}

}  // namespace frontend
