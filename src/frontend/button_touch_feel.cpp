#include "frontend/button_touch_feel.h"

#include <glm/glm.hpp>

#include "platform/engine/registry.h"
#include "platform/tween/tween.h"

void ButtonTouchFeel::OnPointerDown(const eng::PointerEventData& /*e*/) {
  // A press during a running punch replaces it; the punch always returns to the own size.
  eng::Tween::PunchScale(gameObject(), glm::vec3(0.5f, 0.5f, 0.0f), 0.5f);
}

ENG_REGISTER_COMPONENT(ButtonTouchFeel, [](eng::ClassBuilder<ButtonTouchFeel>&) {})
