#pragma once
// The reward hook: every rewarded video of either network that is watched to its end
// reaches Video_SuccessEvent. The game grants nothing there by itself; a screen that
// asked for the video (AdScript::ShowRewardedVideo(requester, onReward)) is told through
// the reward it registered, once, while it still exists.

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class VideoRewardEvents : public eng::Component {
 public:
  /// The hook of the run, set when it is created; reads null once it is gone.
  static inline eng::Ref<VideoRewardEvents> _instance;

  void Awake() override;

  /// A rewarded video was watched to its end: logs, then hands the reward to the screen
  /// waiting for it, if any (and forgets it).
  void Video_SuccessEvent();

  /// The next completed video calls onReward, unless requester is gone by then. Replaces
  /// a reward that another screen was waiting for.
  void ExpectReward(eng::Component& requester, std::function<void()> onReward);
  /// The video ended without a reward (skipped, failed, closed): nobody waits any more.
  void DropExpectedReward();
  bool IsRewardExpected() const { return static_cast<bool>(onReward_); }

 private:
  eng::Ref<eng::Component> requester_;
  std::function<void()> onReward_;
};
