#pragma once
// What a component implements to hear the pointer on its object, beside Component:
//   class ButtonTouchFeel : public eng::Component, public eng::PointerHandler { ... };
// The handlers of the topmost object under the pointer that has any (searching up from
// the element hit) get down, then up, then click when the release lands on it again.

#include <glm/glm.hpp>

namespace eng {

struct PointerEventData {
  glm::vec2 screenPx{0};  ///< screen pixels, origin bottom-left, y up
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
};

}  // namespace eng
