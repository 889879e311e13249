#pragma once
// The "LevelFail" screen: how much of the way the run made; home, retry, or a named scene.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class LevelFail : public eng::Component {
 public:
  eng::Ref<eng::Text> progressTxt;              ///< "64% OF THE WAY"
  eng::Ref<eng::RectTransform> progressFill;    ///< stretched from the left to the share made

  void Start() override;

  void HomeBtnClicked();
  /// Requests "LevelSelection", then "Level<N>" for a current level N of 1 to 10.
  void RetryBtnClicked();
  void LoadGame(std::string levelName);
};
