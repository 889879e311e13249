#pragma once
// The root of a UI tree drawn over the screen. Its rectangle is the screen in canvas
// units; with ScaleWithScreenSize a reference-sized layout is scaled to the screen, with
// ScaleWithShorterSide the screen's shorter side always spans the reference's shorter
// side, so text keeps its size on every shape and the longer side grows or shrinks
// (layouts anchor to the edges for that).

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ScaleWithShorterSide };

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1920, 1080};
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  /// 0 scales by width, 1 by height, between blends them (in log space).
  float matchWidthOrHeight = 0.5f;
  /// Higher draws later, on top, and is hit first.
  int sortOrder = 0;

  /// Screen pixels per canvas unit for a screen of this size.
  float ScaleFactor(glm::vec2 screenPx) const;

  void OnEnable() override;
  void OnDisable() override;
};

template <>
struct FieldTraits<CanvasScaleMode> {
  static bool Parse(const Json& j, CanvasScaleMode& out, FieldContext& ctx);
};

}  // namespace eng
