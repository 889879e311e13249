// The kit's adapters over the Admob and VideoNet networks: the interstitial's requests,
// the shows, the internal advert's popup and the rewarded video up to the reward hook.

#include <charconv>
#include <functional>
#include <string>
#include <utility>

#include "adkit/ad_script.h"
#include "adkit/video_reward_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/ads.h"

namespace {

// The reward amount as its plain decimal number: the shortest text that reads back as
// the same value, never an exponent, so 1234567 and 12.345678 appear as the maker set them.
std::string DecimalAmount(double amount) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::to_string(amount);
}

// Accepts null so that the request log can be written before the first interstitial exists.
const char* InterstitialStateName(const eng::InterstitialAd* ad) {
  if (!ad) return "none";
  switch (ad->GetState()) {
    case eng::InterstitialAd::State::Idle: return "idle";
    case eng::InterstitialAd::State::Loading: return "loading";
    case eng::InterstitialAd::State::Loaded: return "loaded";
    case eng::InterstitialAd::State::Showing: return "showing";
    case eng::InterstitialAd::State::Spent: return "spent";
    case eng::InterstitialAd::State::Failed: return "failed";
  }
  // Reached only by a value outside the listed states. Leaving out a default case lets the
  // compiler warn when a new state is not handled.
  return "unknown";
}

// Looked up on each use and null when no hook exists, so every caller tests the result before
// using it.
VideoRewardEvents* RewardHook() { return VideoRewardEvents::_instance.Get(); }

}  // namespace

void AdScript::InitializeAllAds() {
  if (!InternetRechability()) {
    eng::Log::Info("internet not connected not initializing any ads... admob and ironsource");
    return;
  }
  eng::Log::Error("initialze all ads___________");
  RequestInterstitialAds();
  // A countdown that is running goes on from here.
  admobTimer = AdtoAdDelay;
}

void AdScript::RequestInterstitialAds() {
  if (!InternetRechability()) return;
  // Logged before the replacement below, so the state shown is that of the previous interstitial,
  // or "none" on the first request.
  eng::Log::Error(eng::Str("Admob requested___", InterstitialStateName(interstitial.get()),
                           "__istimerShowAd : ", istimerShowAd ? "true" : "false"));
  // The previous interstitial is dropped as it stands; a load still running is cancelled.
  interstitial = eng::InterstitialAd::Create(admobID);
  eng::AdRequest request;
  // Subscribed before the load starts, so the handler is in place for the whole life of this
  // interstitial. Each request creates a new object and therefore needs its own subscription.
  interstitial->OnAdClosed.Subscribe(*this, [this] { Interstitial_OnAdClosed(); });
  interstitial->LoadAd(request);
}

void AdScript::Interstitial_OnAdClosed() { eng::Log::Info("interstitial ad closed"); }

void AdScript::ShowAdmobAdd() {
  // There is no interstitial until RequestInterstitialAds has run with a connection; until then
  // this does nothing.
  if (interstitial) interstitial->Show();
}

// Passes no result callback, so the outcome of this advert does not reach HandleAdResult and
// cannot pay a reward.
void AdScript::ShowVideoNetAd() { eng::VideoNet::Show(); }

eng::Routine AdScript::ShowInternalAd(float _delay) {
  co_await eng::WaitSeconds(_delay);
  // The popup is resolved after the wait, not before it, so one destroyed during the delay is
  // simply skipped.
  if (eng::GameObject* popup = internalAdPopup.Get()) popup->SetActive(true);
}

void AdScript::RequestRewardBasedVideo() {
  eng::AdRequest request;
  RewardedVideo().LoadAd(request, admobRewardedID);
  eng::Log::Error("admob rewarded ad requested.........");
}

void AdScript::HandleRewardBasedVideoLoaded() {
  eng::Log::Info("HandleRewardBasedVideoLoaded event received");
}

void AdScript::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  eng::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdScript::HandleRewardBasedVideoOpened() {
  eng::Log::Info("HandleRewardBasedVideoOpened event received");
}

void AdScript::HandleRewardBasedVideoStarted() {
  eng::Log::Info("HandleRewardBasedVideoStarted event received");
}

void AdScript::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  eng::Log::Info(
      eng::Str("HandleRewardBasedVideoRewarded event received for reward here ", DecimalAmount(amount), " ", type));
  VideoSuccessEvent();
}

void AdScript::HandleRewardBasedVideoClosed() {
  eng::Log::Info("HandleRewardBasedVideoClosed event received");
  // The reward, if earned, came before the close: a screen still waiting gets nothing now.
  if (VideoRewardEvents* hook = RewardHook()) hook->DropExpectedReward();
}

void AdScript::HandleRewardBasedVideoLeftApplication() {
  eng::Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdScript::ShowRewardedVideo() {
  if (RewardedVideo().IsLoaded()) {
    RewardedVideo().Show();
  } else {
    // With neither network ready nothing is shown, because the VideoNet call returns at once when
    // it has no video.
    ShowVideoNetRewardedAd();
  }
}

void AdScript::ShowRewardedVideo(eng::Component& requester, std::function<void()> onReward) {
  VideoRewardEvents* hook = RewardHook();
  // Mirrors the choice ShowRewardedVideo() makes below: Admob if loaded, else VideoNet if ready.
  // Change the two together, or a request could be left waiting for a video that never starts.
  const bool willShow = RewardedVideo().IsLoaded() || eng::VideoNet::IsReady();
  if (!hook) {
    eng::Log::Warning("rewarded video: no reward hook in the scene; the reward is lost");
  } else if (willShow) {
    // Registered before the show, so the hook already knows the requester when the result comes
    // in.
    hook->ExpectReward(requester, std::move(onReward));
  } else {
    // No video will run, so an earlier request is cleared as well; left in place, it could be paid
    // by some later video.
    hook->DropExpectedReward();
  }
  ShowRewardedVideo();
}

void AdScript::ShowAdmobRewardedAd() {
  // Unlike ShowRewardedVideo, this does not fall back to VideoNet.
  if (!RewardedVideo().IsLoaded()) {
    eng::Log::Info("google reward based video not loaded");
    return;
  }
  eng::Log::Info("show admob rewarde based video___________!111111111");
  RewardedVideo().Show();
  eng::Log::Info("show admob rewarde based video___________!2222222222");
}

void AdScript::ShowVideoNetRewardedAd() {
  if (!eng::VideoNet::IsReady()) return;
  eng::VideoNet::ShowOptions options;
  // The callback may come after the kit has been destroyed, so it holds a checked reference
  // instead of a raw this; in that case the result is ignored.
  options.resultCallback = [self = eng::Ref<AdScript>(this)](eng::VideoNet::ShowResult result) {
    if (AdScript* kit = self.Get()) kit->HandleAdResult(result);
  };
  eng::VideoNet::Show(eng::VideoNet::kRewardedPlacement, std::move(options));
}

void AdScript::HandleAdResult(eng::VideoNet::ShowResult result) {
  switch (result) {
    case eng::VideoNet::ShowResult::Failed: eng::Log::Info("failed to launch ad"); break;
    case eng::VideoNet::ShowResult::Skipped: eng::Log::Info("skipped "); break;
    case eng::VideoNet::ShowResult::Finished: VideoSuccessEvent(); break;
  }
  // Must follow the switch: for a finished video VideoSuccessEvent needs the waiting request
  // first. After a failed or skipped video this is what discards it unpaid.
  if (VideoRewardEvents* hook = RewardHook()) hook->DropExpectedReward();
}

// Both networks meet here: Admob through its rewarded event, VideoNet through a Finished result.
// Without a hook the video earns nothing and only the warning remains.
void AdScript::VideoSuccessEvent() {
  if (VideoRewardEvents* hook = RewardHook()) {
    hook->Video_SuccessEvent();
  } else {
    eng::Log::Warning("rewarded video finished but no reward hook is in the scene");
  }
}

void AdScript::RewardedVideoAdOpenedEvent() {
  eng::Log::Info("----- IronSource Reward video Opened event");
}

void AdScript::RewardedVideoAdClosedEvent() {}

// The network's one shared object of the current engine, asked for afresh so that nothing
// here can outlive it.
eng::RewardBasedVideoAd& AdScript::RewardedVideo() { return eng::RewardBasedVideoAd::Instance(); }
