#pragma once
// The showroom's car video counter: shows the videos still to watch and, when the last
// one was watched, stores the all-cars unlock and reloads the showroom a second later.

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
}

class CarVideoManager : public eng::Component {
 public:
  eng::Ref<eng::GameObject> videoBtn;
  eng::Ref<eng::GameObject> selectBtn;
  eng::Ref<eng::Text> videoText;  ///< the counter as a bare decimal number
  int count = 0;                  ///< the counter after the last watched video

  void Start() override;
  void CheckAllUnlocks();
  /// The watch-video control's own handler; the rewarded video is started beside it.
  void WatchVideoBtn();
  /// Shows a rewarded video through the ad kit; only a video watched to its end reaches
  /// WatchVideoSuccessCar, and only while this screen is still open. Nothing without the kit.
  void RequestRewardedVideo();
  /// One completed rewarded video.
  void WatchVideoSuccessCar();
  /// Reloads the showroom (scheduled by name).
  void UnlockAllCars();
};
