#pragma once
// The pre-fail page over the level: a limited number of resets back to the save point,
// shared by every level of one run of the app.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

class PreFail : public eng::Component {
 public:
  /// Resets left: 1 when the app starts, 2 after each use of the exit button; never persisted.
  static inline int resetCount = 1;

  eng::Ref<eng::Text> resetCountTxt;  ///< shows resetCount, written each time the page opens

  void OnEnable() override;

  void ResetBtnClick();
  void ExitClick();
};
