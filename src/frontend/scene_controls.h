#pragma once
// Small steps the front-end screens take on the controls their scenes hand them. Every
// control is an editor-set reference that a scene may leave empty or whose object may be
// gone; such a step is then skipped.

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
}

namespace frontend {

/// Sets the text element's string; nothing for an empty reference.
void SetText(const eng::Ref<eng::Text>& text, const std::string& value);
/// value - 1 without running past the smallest int (an edited store may hold it).
int OneLess(int value);

}  // namespace frontend
