#pragma once
// The rate prompt: a star rating first, the store page only for four or five stars.
// Sits on the popup's own object (background and panel below it), part of the kit's overlay.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
}

class RatePopUp : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Bg;     ///< full-screen background with a UI image
  eng::Ref<eng::GameObject> popup;  ///< the panel that scales in and out
  eng::Ref<eng::Text> rateDescription;
  std::vector<eng::Ref<eng::GameObject>> stars;  ///< lit-star pictures from star 1; at least 5
  eng::Ref<eng::GameObject> tapToContinueBtn;    ///< dismisses without rating
  eng::Ref<eng::GameObject> rateBtn;             ///< goes to the store page

  void OnEnable() override;
  /// One-time set-up, on the first activation of the run.
  void Start() override;
  void OnDisable() override;

  void TweenIn();
  /// A press of star n (1 to 5).
  void StarClicked(int _index);
  void RateYes();
  void RateClose();
  void CloseMe();
};
