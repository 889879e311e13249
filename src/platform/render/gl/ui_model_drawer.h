#pragma once
// Draws the UI model's draw list in its order with the painter.

#include "platform/render/gl/texture_cache.h"
#include "platform/render/gl/ui_painter.h"
#include "platform/ui/draw_list.h"

namespace eng::gl {

class UiModelDrawer {
 public:
  /// Draws every item of the current engine's UI; screen is the window size in pixels.
  void Draw(UiPainter& painter, TextureCache& textures, glm::vec2 screen);

 private:
  void DrawRect(UiPainter& painter, TextureCache& textures, const UiDrawItem& item, float uiScale);
  void DrawText(UiPainter& painter, const UiDrawItem& item);
};

}  // namespace eng::gl
