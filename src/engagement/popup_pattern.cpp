/*
 * Stateless helpers for one popup cycle: ShowIn starts the entrance, CloseAnimated the exit, and
 * ResetPanel prepares the panel for the next entrance.
 */
#include "engagement/popup_pattern.h"

#include <glm/glm.hpp>

#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace popup_pattern {

void ShowIn(const eng::Ref<eng::GameObject>& background, const eng::Ref<eng::GameObject>& panel,
            const Timings& timings) {
  eng::Image* image = background ? background->GetComponent<eng::Image>() : nullptr;
  if (image) image->SetAlpha(0.0f);
  if (panel) {
    // Grows to the panel's current scale, so ResetPanel must have undone an earlier close, which
    // leaves that scale at 0.
    eng::Tween::ScaleFrom(panel, glm::vec3(0.0f), timings.scaleInSeconds)
        .SetEase(eng::Ease::OutBack);
  }
  if (image) image->CrossFadeAlpha(1.0f, timings.fadeInSeconds, false);
}

void CloseAnimated(eng::Component& owner, const eng::Ref<eng::GameObject>& panel,
                   const Timings& timings) {
  if (panel) {
    eng::Tween::Scale(panel, glm::vec3(0.0f), timings.scaleOutSeconds).SetEase(eng::Ease::Linear);
  }
  // The default 0.3 s outlasts the 0.2 s scale-out; keep that order in custom timings, or the
  // popup vanishes mid-animation.
  owner.ScheduleCall("CloseMe", timings.closeAfterSeconds);
}

void ResetPanel(const eng::Ref<eng::GameObject>& panel) {
  eng::GameObject* p = panel.Get();
  if (!p) return;
  // A scale-in still running would otherwise pull the panel away from full size again.
  eng::Tween::Cancel(p);
  p->transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace popup_pattern
