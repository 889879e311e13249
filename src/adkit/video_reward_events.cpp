#include "adkit/video_reward_events.h"

#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/registry.h"

void VideoRewardEvents::Awake() { _instance = this; }

void VideoRewardEvents::Video_SuccessEvent() {
  eng::Log::Error("add success logic here");
  // Taken out first: the reward may start another video, which registers a new one.
  std::function<void()> reward = std::exchange(onReward_, nullptr);
  eng::Ref<eng::Component> requester = std::exchange(requester_, nullptr);
  if (reward && requester) reward();
}

void VideoRewardEvents::ExpectReward(eng::Component& requester, std::function<void()> onReward) {
  requester_ = &requester;
  onReward_ = std::move(onReward);
}

void VideoRewardEvents::DropExpectedReward() {
  onReward_ = nullptr;
  requester_ = nullptr;
}

// Not callable by name: only a video watched to its end may hand out a reward.
ENG_REGISTER_COMPONENT(VideoRewardEvents, [](eng::ClassBuilder<VideoRewardEvents>&) {})
