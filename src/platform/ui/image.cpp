/*
 * Registers Image under its data name and binds its settable fields, among them the colour and
 * pointer flag it inherits from Graphic.
 */
#include "platform/ui/image.h"

#include "platform/engine/registry.h"
#include "platform/image/texture_loader.h"

ENG_REGISTER_COMPONENT_AS(eng::Image, "Image", [](eng::ClassBuilder<eng::Image>& c) {
  c.Field("sprite", &eng::Image::sprite)
      .Field("color", &eng::Image::color)
      .Field("raycastTarget", &eng::Image::raycastTarget)
      .Field("preserveAspect", &eng::Image::preserveAspect)
      .Field("cornerRadius", &eng::Image::cornerRadius)
      .Field("shadow", &eng::Image::shadow);
})
