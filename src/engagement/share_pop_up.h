#pragma once
// The share prompt: hands a ready-made text with the store link to the system's share
// targets. Sits on the popup's own object, part of the kit's overlay.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
}

class SharePopUp : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Bg;     ///< full-screen background with a UI image
  eng::Ref<eng::GameObject> popup;  ///< the panel that scales in and out
  eng::Ref<eng::Text> shareDescription;

  void OnEnable() override;
  /// One-time set-up, on the first activation of the run.
  void Start() override;
  void OnDisable() override;

  void TweenIn();
  /// Shares, then disappears at once, without the scale-out.
  void ShareYes();
  void ShareClose();
  void CloseMe();
};
