/*
 * Computes how many screen pixels one canvas unit takes, falling back to 1 for constant pixel size
 * or a non-positive reference side, and keeps the canvas registered with the UI system while it is
 * enabled.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

#include "platform/ui/ui_system.h"

namespace eng {

float Canvas::ScaleFactor(glm::vec2 screenPx) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (scaleMode == CanvasScaleMode::ScaleWithShorterSide) {
    float shorter = std::min(screenPx.x, screenPx.y);
    return shorter > 0 ? shorter / std::min(referenceResolution.x, referenceResolution.y) : 1;
  }
  // Blending exponents lets doubling and halving cancel: with a 1920x1080 reference and a 3840x540
  // screen, w = 1 and h = -1, so m = 0.5 gives 2^0 = 1, where averaging 2 and 0.5 would give 1.25.
  float w = std::log2(screenPx.x / referenceResolution.x);
  float h = std::log2(screenPx.y / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::pow(2.0f, w + (h - w) * m);
}

void Canvas::OnEnable() { UiSystem::Get().Register(*this); }

// Both lookups may come back null, so disabling a canvas without an engine or UI system does
// nothing.
void Canvas::OnDisable() {
  if (Engine* e = Engine::CurrentOrNull())
    if (UiSystem* ui = e->FindSystem<UiSystem>()) ui->Unregister(*this);
}

bool FieldTraits<CanvasScaleMode>::Parse(const Json& j, CanvasScaleMode& out, FieldContext& ctx) {
  if (j == "constantPixelSize") out = CanvasScaleMode::ConstantPixelSize;
  else if (j == "scaleWithScreenSize") out = CanvasScaleMode::ScaleWithScreenSize;
  else if (j == "scaleWithShorterSide") out = CanvasScaleMode::ScaleWithShorterSide;
  else return ctx.Fail("expected \"constantPixelSize\", \"scaleWithScreenSize\" or \"scaleWithShorterSide\"");
  return true;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Canvas, "Canvas", [](eng::ClassBuilder<eng::Canvas>& c) {
  c.Field("referenceResolution", &eng::Canvas::referenceResolution)
      .Field("scaleMode", &eng::Canvas::scaleMode)
      .Field("matchWidthOrHeight", &eng::Canvas::matchWidthOrHeight)
      .Field("sortOrder", &eng::Canvas::sortOrder);
})
