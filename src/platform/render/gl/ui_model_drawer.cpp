/*
 * Walks the UI's draw list and turns each item into painter calls, so later items cover earlier
 * ones. A rectangle gets its shadow, press offset and tint in that order, then a fill chosen by
 * sprite, rotation and corner radius; a text item is translated into a style and a box.
 * Coordinates are pixels with y growing upwards, so lowering y moves things down the screen.
 */
#include "platform/render/gl/ui_model_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/rounded_corners.h"
#include "platform/ui/ui_system.h"

namespace eng::gl {
namespace {

// Tests that the edge from corner 0 to 1 is level and the one from 0 to 3 upright, within 0.01 px.
// A mirrored item passes as well, so DrawRect also compares corner order before it rounds a
// sprite.
bool AxisAligned(const UiDrawItem& item) {
  return std::abs(item.corners[0].y - item.corners[1].y) < 0.01f &&
         std::abs(item.corners[0].x - item.corners[3].x) < 0.01f;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

glm::vec4 Box(const glm::vec2 (&c)[4]) {
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

float RadiusOf(const UiDrawItem& item) {
  if (item.cornerRadiusPx > 0) return item.cornerRadiusPx;
  if (item.object)
    if (auto* rc = item.object->GetComponent<RoundedCorners>()) return rc->radius * item.canvasScale;
  return 0;
}

}  // namespace

void UiModelDrawer::Draw(UiPainter& painter, TextureCache& textures, glm::vec2 /*screen*/) {
  for (const UiDrawItem& item : UiSystem::Get().DrawList()) {
    if (item.kind == UiDrawItem::Kind::Text) {
      DrawText(painter, item);
      continue;
    }
    DrawRect(painter, textures, item, item.canvasScale);
    if (item.look == ButtonLook::Focused) {
      // A ring round the button that keyboard or gamepad focus is on, clear of its shadow.
      float gap = std::max(3.0f, 6 * item.canvasScale), w = std::max(3.0f, 4 * item.canvasScale);
      // At canvas scale 1 the gap is 6 and the width 4, so the white ring lies 6 to 10 px outside
      // the bounds and the dark one 12 to 14. A radius of 0 is not enlarged, which keeps square
      // corners square.
      glm::vec4 b = item.bounds + glm::vec4(-gap - w, -gap - w, gap + w, gap + w);
      float radius = RadiusOf(item);
      painter.Ring(b, {1, 1, 1, 0.95f}, radius > 0 ? radius + gap + w : 0, w);
      painter.Ring(b + glm::vec4(-w, -w, w, w), {0.05f, 0.1f, 0.2f, 0.5f}, radius > 0 ? radius + gap + 2 * w : 0,
                   std::max(1.0f, w * 0.5f));
    }
  }
}

void UiModelDrawer::DrawRect(UiPainter& painter, TextureCache& textures, const UiDrawItem& item, float uiScale) {
  glm::vec2 c[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
  Color color = item.color;
  float radius = RadiusOf(item);
  if (item.shadowPx > 0 && AxisAligned(item) && color.a > 0.05f) {
    // The shadow stays where the button rests, so a press visibly pushes the button onto it.
    glm::vec4 b = Box(c);
    float drop = item.shadowPx;
    painter.SoftRect(b + glm::vec4(0, -drop, 0, -drop), {0, 0, 0, 0.35f * color.a}, radius, drop * 0.9f);
  }
  if (item.look == ButtonLook::Pressed) {
    // A pressed button sinks a little, besides its pressed tint.
    float sink = item.shadowPx > 0 ? item.shadowPx * 0.6f : 2 * std::max(uiScale, 0.5f);
    // With a 10 px shadow the sink is 6, which leaves the button 4 px above its shadow.
    for (auto& p : c) p.y -= sink;
  }
  if (item.look == ButtonLook::Disabled) color = Scaled(color, 0.85f);
  GLuint tex = 0;
  if (item.sprite && item.sprite->texture) tex = textures.Get(item.sprite->texture, false);
  if (!tex) {
    if (AxisAligned(item)) {
      painter.Rect(Box(c), color, radius);
      return;
    }
    painter.Quad(c, textures.White(), {0, 0, 1, 1}, color);
    return;
  }
  // The model's v counts from the texture's top row, as the pixels are stored, and so
  // does the upload: the same numbers serve as GL texture coordinates.
  if (radius > 0 && AxisAligned(item) && c[0].x < c[2].x && c[0].y < c[2].y) {
    // Box sorts the corners and would lose a mirrored sprite's direction, so flipped items go to
    // Quad, which keeps their corner order.
    painter.RoundedQuad(Box(c), tex, item.uv, color, radius);
    return;
  }
  painter.Quad(c, tex, item.uv, color);
}

void UiModelDrawer::DrawText(UiPainter& painter, const UiDrawItem& item) {
  TextStyle style;
  style.sizePx = item.fontSizePx;
  style.color = item.color;
  style.bold = item.bold;
  style.display = item.font == TextFont::Display;
  style.outlinePx = item.outlinePx;
  style.wrap = item.horizontalOverflow == HorizontalOverflow::Wrap;
  style.clipLines = item.verticalOverflow == VerticalOverflow::Truncate;
  // The alignment is read row by row: 5 has remainder 2, Right, and quotient 1, Middle.
  int a = static_cast<int>(item.alignment);
  style.h = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  style.v = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
  glm::vec4 box = item.bounds;
  if (item.look == ButtonLook::Pressed) box.y -= 2, box.w -= 2;
  painter.Text(item.text, box, style);
}

}  // namespace eng::gl
