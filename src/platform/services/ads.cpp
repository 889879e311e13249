/*
 * Forwards the game's ad calls to the AdSimulator held by Services. The ad objects carry their own
 * state and events, which the simulator changes as a friend class; the code here only stores the
 * rewarded unit id and resets an interstitial in Destroy.
 */
#include "platform/services/ads.h"

#include "platform/services/ad_simulator.h"
#include "platform/services/services.h"

namespace eng {
namespace {
AdSimulator& Sim() { return Services::Get().Ads(); }
}  // namespace

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
  return std::make_shared<InterstitialAd>(std::move(adUnitId));
}

// shared_from_this needs a shared_ptr owner, such as Create gives; without one it throws
// std::bad_weak_ptr.
void InterstitialAd::LoadAd(const AdRequest&) { Sim().LoadInterstitial(shared_from_this()); }

void InterstitialAd::Show() { Sim().ShowInterstitial(shared_from_this()); }

void InterstitialAd::Destroy() {
  if (state_ == State::Showing) return;
  state_ = State::Spent;
  ++loadTicket_;  // a load in progress ends quietly
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() { return Sim().RewardedVideo(); }

void RewardBasedVideoAd::LoadAd(const AdRequest&, std::string adUnitId) {
  // Must be stored before LoadRewarded, which reads it to tell whether the unit id is bad.
  adUnitId_ = std::move(adUnitId);
  Sim().LoadRewarded();
}

void RewardBasedVideoAd::Show() { Sim().ShowRewarded(); }

void VideoNet::Initialize(std::string_view gameId, bool testMode) { Sim().InitializeVideoNet(gameId, testMode); }
bool VideoNet::IsInitialized() { return Sim().VideoNetInitialized(); }
bool VideoNet::IsReady(std::string_view placementId) { return Sim().VideoNetReady(placementId); }
// The empty callback means a failure to show is only logged.
void VideoNet::Show() { Sim().ShowVideoNet(kDefaultPlacement, {}); }
void VideoNet::Show(std::string_view placementId, ShowOptions options) {
  Sim().ShowVideoNet(placementId, std::move(options.resultCallback));
}

const char* ShowResultName(VideoNet::ShowResult r) {
  switch (r) {
    case VideoNet::ShowResult::Failed: return "Failed";
    case VideoNet::ShowResult::Skipped: return "Skipped";
    case VideoNet::ShowResult::Finished: return "Finished";
  }
  return "?";
}

}  // namespace eng
