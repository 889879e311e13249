/*
 * Walks the UI's draw list and turns each item into painter calls, in list order, so later items
 * cover earlier ones. Text goes to DrawText; everything else goes to DrawRect, which picks a
 * textured quad, a rounded or plain rectangle, or a free quad for rotated shapes. Button looks are
 * applied here as small shifts, tints and a focus ring.
 */
#include "platform/render/gl/ui_model_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/rounded_corners.h"
#include "platform/ui/ui_system.h"

namespace eng::gl {
namespace {

// Tests that the bottom edge is level and the left edge upright to within 0.01 px; a quarter turn
// fails this, a half turn passes.
bool AxisAligned(const UiDrawItem& item) {
  return std::abs(item.corners[0].y - item.corners[1].y) < 0.01f &&
         std::abs(item.corners[0].x - item.corners[3].x) < 0.01f;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

void UiModelDrawer::Draw(UiPainter& painter, TextureCache& textures, glm::vec2 screen) {
  // The tighter axis decides: 1280x720 gives 0.667, and so does 1920x720.
  float uiScale = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
  for (const UiDrawItem& item : UiSystem::Get().DrawList()) {
    if (item.kind == UiDrawItem::Kind::Text) {
      DrawText(painter, item);
      continue;
    }
    DrawRect(painter, textures, item, uiScale);
    if (item.look == ButtonLook::Focused) {
      // A ring round the button that keyboard or gamepad focus is on.
      glm::vec4 b = item.bounds;
      // The top and bottom strips include the corners and the side strips stop between them, so
      // the translucent ring never blends over itself. At scale 0.667 it is 2 px wide, at scale 2
      // it is 6 px.
      float w = std::max(2.0f, 3 * uiScale);
      Color ring{1, 0.85f, 0.2f, 0.9f};
      painter.Rect({b.x - w, b.y - w, b.z + w, b.y}, ring);
      painter.Rect({b.x - w, b.w, b.z + w, b.w + w}, ring);
      painter.Rect({b.x - w, b.y, b.x, b.w}, ring);
      painter.Rect({b.z, b.y, b.z + w, b.w}, ring);
    }
  }
}

void UiModelDrawer::DrawRect(UiPainter& painter, TextureCache& textures, const UiDrawItem& item, float uiScale) {
  glm::vec2 c[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
  Color color = item.color;
  if (item.look == ButtonLook::Pressed) {
    // A pressed button sinks a little, besides its pressed tint.
    for (auto& p : c) p.y -= 2 * std::max(uiScale, 0.5f);
  }
  if (item.look == ButtonLook::Disabled) color = Scaled(color, 0.85f);
  GLuint tex = 0;
  if (item.sprite && item.sprite->texture) tex = textures.Get(item.sprite->texture, false);
  // A texture the cache refuses also gives 0, and the item is then drawn as a plain coloured
  // shape.
  if (!tex) {
    float radius = 0;
    if (item.object)
      if (auto* rc = item.object->GetComponent<RoundedCorners>()) radius = rc->radius * uiScale;
    if (AxisAligned(item) && radius > 0) {
      painter.Rect({c[0].x, c[0].y, c[2].x, c[2].y}, color, radius);
      return;
    }
    // A half turn or mirroring swaps the corners; min and max put them back in order, since Rect
    // drops a box of negative size.
    if (AxisAligned(item)) {
      painter.Rect({std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                    std::max(c[0].y, c[2].y)},
                   color);
      return;
    }
    painter.Quad(c, textures.White(), {0, 0, 1, 1}, color);
    return;
  }
  // The model's v counts from the texture's top row, as the pixels are stored, and so
  // does the upload: the same numbers serve as GL texture coordinates.
  painter.Quad(c, tex, item.uv, color);
}

void UiModelDrawer::DrawText(UiPainter& painter, const UiDrawItem& item) {
  TextStyle style;
  style.sizePx = item.fontSizePx;
  style.color = item.color;
  style.bold = item.bold;
  style.wrap = item.horizontalOverflow == HorizontalOverflow::Wrap;
  style.clipLines = item.verticalOverflow == VerticalOverflow::Truncate;
  // The alignment counts row by row, three to a row: 5 gives 5 % 3 = 2, right, and 5 / 3 = 1,
  // middle.
  int a = static_cast<int>(item.alignment);
  style.h = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  style.v = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
  glm::vec4 box = item.bounds;
  if (item.look == ButtonLook::Pressed) box.y -= 2, box.w -= 2;
  painter.Text(item.text, box, style);
}

}  // namespace eng::gl
