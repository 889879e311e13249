#pragma once
// Layout data of a UI element, relative to its parent's rectangle: anchors, pivot, size
// and the pivot's offset from the anchors. The UI layout keeps the object's transform in
// step: its local x, y is the pivot's place relative to the parent's pivot, so position
// tweens and scripts that move the transform move the element (the change is taken into
// anchoredPosition at the next layout).

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace eng {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};     ///< 0..1 of the parent's rectangle
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};         ///< 0..1 of the own rectangle
  glm::vec2 sizeDelta{100.0f};   ///< size beyond the anchors' span, canvas units
  glm::vec2 anchoredPosition{0}; ///< pivot's offset from the anchors' reference point

  /// Size and rectangle (x, y, width, height relative to the own pivot) from the last layout.
  glm::vec2 Size() const { return {rect.z, rect.w}; }
  glm::vec4 rect{-50, -50, 100, 100};

  void Awake() override;

 private:
  friend class UiSystem;
  glm::vec2 syncedLocal_{0};  // local x, y the layout last wrote (or found at wake-up)
  bool laidOut_ = false;
};

}  // namespace eng
