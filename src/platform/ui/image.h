#pragma once
// A UI image: a sprite (or a solid rectangle of its colour when it has none), tinted by
// its colour with alpha.

#include "platform/image/texture.h"
#include "platform/ui/graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  SpriteRef sprite;            ///< null: a solid rectangle of `color`
  bool preserveAspect = false; ///< fit the sprite inside the rectangle at its own aspect

  void SetSprite(SpriteRef s) { sprite = std::move(s); }
};

}  // namespace eng
