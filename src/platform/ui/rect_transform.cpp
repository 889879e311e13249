#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

namespace eng {

void RectTransform::Awake() {
  // A script that moves the transform before the first layout wins over anchoredPosition;
  // an untouched one is placed from the layout data.
  syncedLocal_ = glm::vec2(transform().LocalPosition());
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::RectTransform, "RectTransform", [](eng::ClassBuilder<eng::RectTransform>& c) {
  c.Field("anchorMin", &eng::RectTransform::anchorMin)
      .Field("anchorMax", &eng::RectTransform::anchorMax)
      .Field("pivot", &eng::RectTransform::pivot)
      .Field("sizeDelta", &eng::RectTransform::sizeDelta)
      .Field("anchoredPosition", &eng::RectTransform::anchoredPosition);
})
