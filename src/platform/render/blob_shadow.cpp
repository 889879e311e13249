/*
 * Lists the component in the current RenderWorld while it is enabled; the list is given a plain
 * pointer, so each Add needs its Remove on disable.
 */
#include "platform/render/blob_shadow.h"

#include "platform/engine/registry.h"
#include "platform/render/render_world.h"

namespace eng {
void BlobShadow::OnEnable() { RenderWorld::Current().Add(this); }
void BlobShadow::OnDisable() { RenderWorld::Current().Remove(this); }
}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::BlobShadow, "BlobShadow", [](eng::ClassBuilder<eng::BlobShadow>& c) {
  c.Field("radius", &eng::BlobShadow::radius)
      .Field("opacity", &eng::BlobShadow::opacity)
      .Field("maxDistance", &eng::BlobShadow::maxDistance);
})
