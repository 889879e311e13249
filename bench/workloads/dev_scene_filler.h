#pragma once
// Fills a dev scene with a load for the renderer: elevated box tracks, a UI panel of
// buttons and many lines of text. The smoke test and the frame-rate benchmark use it.

#include "platform/engine/component.h"

namespace eng {

class DevSceneFiller : public Component {
 public:
  int boxCount = 2000;
  int uiControls = 50;
  int textLines = 200;
  int seed = 7;

  void Awake() override;

 private:
  void BuildTrack();
  void BuildUi();
  int clicks_ = 0;
};

}  // namespace eng
