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
  float cornerRadius = 0;      ///< canvas units; rounds the panel or the sprite's corners
  /// Canvas units: how far a soft drop shadow falls below the element (0: none); its blur grows with it.
  float shadow = 0;

  void SetSprite(SpriteRef s) { sprite = std::move(s); }
};

}  // namespace eng
