#pragma once
// A stand-alone stepper that glides its own object between five fixed stops with its own
// Next and Previous buttons; it neither locks nor selects cars.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class Button;
}

class CarSelection : public eng::Component {
 public:
  eng::Ref<eng::Button> nextBtn;
  eng::Ref<eng::Button> prevBtn;
  int count = 0;  ///< stop 0..4; the object must start at stop 0

  void Start() override;
  void NextBtnClicked();
  void PrevBtnClicked();

 private:
  /// Glides to the stop for `count`; false (nothing moves) outside the table.
  bool MoveToStop();
};
