#pragma once
// How the kit's prompts appear and go: the panel scales in from nothing while the
// background fades in, and closing scales the panel out before the popup's own object is
// switched off. The timings are parameters so that popups with their own values share it.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace popup_pattern {

struct Timings {
  float scaleInSeconds = 1.0f;      ///< panel from (0,0,0) to its own scale, easeOutBack
  float fadeInSeconds = 0.5f;       ///< background alpha from 0 to 1
  float scaleOutSeconds = 0.2f;     ///< panel to (0,0,0), linear
  float closeAfterSeconds = 0.3f;   ///< CloseMe after the close began
};

/// On activation: background alpha to 0 at once, then the panel's scale-in and the
/// background's fade-in together. Missing objects are skipped.
void ShowIn(const eng::Ref<eng::GameObject>& background, const eng::Ref<eng::GameObject>& panel,
            const Timings& timings = {});
/// The animated close: scales the panel out and schedules owner's "CloseMe".
void CloseAnimated(eng::Component& owner, const eng::Ref<eng::GameObject>& panel,
                   const Timings& timings = {});
/// On deactivation: stops the panel's tweens and sets its scale back to (1,1,1).
void ResetPanel(const eng::Ref<eng::GameObject>& panel);

}  // namespace popup_pattern
