#pragma once
// What the UI model asks the renderer to draw, in order (later items on top).
// Screen space: pixels, origin at the bottom-left corner, y up.

#include <glm/glm.hpp>
#include <string>

#include "platform/engine/color.h"
#include "platform/image/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace eng {

struct UiDrawItem {
  enum class Kind : uint8_t { Rect, Text };
  Kind kind = Kind::Rect;
  /// Corners bottom-left, bottom-right, top-right, top-left (scaled and rotated as the
  /// element is); bounds is their axis-aligned box (min x, min y, max x, max y).
  glm::vec2 corners[4]{};
  glm::vec4 bounds{0};
  /// Final colour: the element's colour times its button tint; a the opacity.
  Color color;
  /// Rect: the sprite (null: a solid rectangle of colour). uv maps the bottom-left corner
  /// to (uv.x, uv.y) and the top-right to (uv.z, uv.w), in texture units with v = 0 at
  /// the first (top) pixel row.
  SpriteRef sprite;
  glm::vec4 uv{0, 1, 1, 0};
  /// Text: the string and its settings; fontSizePx is already scaled to the screen.
  std::string text;
  float fontSizePx = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool bold = false;
  TextFont font = TextFont::Body;
  float outlinePx = 0;  ///< text: outline width, already scaled
  /// Rect: corner radius and drop-shadow distance in screen pixels (0: square, no shadow).
  float cornerRadiusPx = 0;
  float shadowPx = 0;
  /// Screen pixels per canvas unit of the canvas the item belongs to.
  float canvasScale = 1;
  /// The look of the button this graphic belongs to (None: not a button's graphic).
  ButtonLook look = ButtonLook::None;
  int canvasSortOrder = 0;
  const GameObject* object = nullptr;  ///< valid until the scene changes; for tools and tests
};

}  // namespace eng
