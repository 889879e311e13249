// Operations of the ad kit and of the configuration reader that the ad engine work has
// not built yet. Each one only says so in the log; the ad engine developer replaces them
// one by one with the real ones in ad_script_pages.cpp, ad_script_scheduler.cpp,
// ad_script_networks.cpp and ad_script_actions.cpp and deletes them here.

#include <string>

#include "adkit/ad_script.h"
#include "platform/engine/log.h"
#include "remoteconfig/vorlix_xml_reader.h"

namespace {
// Logs and returns normally, so a caller carries on as if the operation had run. The name becomes
// a std::string because two C strings cannot be joined with +.
void NotBuilt(const char* name) { eng::Log::Warning(std::string(name) + " not built yet"); }
}  // namespace

// With this body a page opened through AdsetupDummyUI still switches on screen, but no ad attempt
// is scheduled, no level start is counted and no event is sent.
void AdScript::RunActions(myPage /*currentPage*/, int /*levelNo*/) { NotBuilt("AdScript::RunActions"); }

// Also reached by name: the page hook passes the string "ShowAd" to ScheduleCall, so a rename has
// to cover that string too.
void AdScript::ShowAd() { NotBuilt("AdScript::ShowAd"); }

eng::Routine AdScript::Timer() {
  NotBuilt("AdScript::Timer");
  // This statement makes the body a coroutine; without it the function would have to return an
  // eng::Routine made elsewhere. The istimerShowAd gate is not touched here.
  co_return;
}

void AdScript::Priority_Admob() { NotBuilt("AdScript::Priority_Admob"); }

void AdScript::Priority_VideoNet() { NotBuilt("AdScript::Priority_VideoNet"); }

void AdScript::Priority_InternalAds() { NotBuilt("AdScript::Priority_InternalAds"); }

// CountGameStart sets requestOnlyOneTime straight after this call, so that path does not come here
// again while the flag is set.
void AdScript::InitializeAllAds() { NotBuilt("AdScript::InitializeAllAds"); }

// Scheduled by name from RequestInterstitialLater, so it runs after a delay and not inside the
// chain that asked for it.
void AdScript::RequestInterstitialAds() { NotBuilt("AdScript::RequestInterstitialAds"); }

void AdScript::Interstitial_OnAdClosed() { NotBuilt("AdScript::Interstitial_OnAdClosed"); }

void AdScript::ShowAdmobAdd() { NotBuilt("AdScript::ShowAdmobAdd"); }

// The priority chains test eng::VideoNet::IsReady first, but AdsetupMenu calls this directly, so
// it can be entered with no video ready.
void AdScript::ShowVideoNetAd() { NotBuilt("AdScript::ShowVideoNetAd"); }

eng::Routine AdScript::ShowInternalAd(float /*_delay*/) {
  NotBuilt("AdScript::ShowInternalAd");
  co_return;
}

// RequestRewardedVideoOnce sets admobRewardedAdRequested once this returns, whatever happened
// inside, so that path does not ask again while the flag is set.
void AdScript::RequestRewardBasedVideo() { NotBuilt("AdScript::RequestRewardBasedVideo"); }

void AdScript::HandleRewardBasedVideoLoaded() { NotBuilt("AdScript::HandleRewardBasedVideoLoaded"); }

void AdScript::HandleRewardBasedVideoFailedToLoad(const std::string& /*message*/) { NotBuilt("AdScript::HandleRewardBasedVideoFailedToLoad"); }

void AdScript::HandleRewardBasedVideoOpened() { NotBuilt("AdScript::HandleRewardBasedVideoOpened"); }

void AdScript::HandleRewardBasedVideoStarted() { NotBuilt("AdScript::HandleRewardBasedVideoStarted"); }

void AdScript::HandleRewardBasedVideoRewarded(const std::string& /*type*/, double /*amount*/) { NotBuilt("AdScript::HandleRewardBasedVideoRewarded"); }

void AdScript::HandleRewardBasedVideoClosed() { NotBuilt("AdScript::HandleRewardBasedVideoClosed"); }

void AdScript::HandleRewardBasedVideoLeftApplication() { NotBuilt("AdScript::HandleRewardBasedVideoLeftApplication"); }

void AdScript::ShowRewardedVideo() { NotBuilt("AdScript::ShowRewardedVideo"); }

void AdScript::ShowAdmobRewardedAd() { NotBuilt("AdScript::ShowAdmobRewardedAd"); }

void AdScript::ShowVideoNetRewardedAd() { NotBuilt("AdScript::ShowVideoNetRewardedAd"); }

void AdScript::HandleAdResult(eng::VideoNet::ShowResult /*result*/) { NotBuilt("AdScript::HandleAdResult"); }

void AdScript::VideoSuccessEvent() { NotBuilt("AdScript::VideoSuccessEvent"); }

void AdScript::RewardedVideoAdOpenedEvent() { NotBuilt("AdScript::RewardedVideoAdOpenedEvent"); }

void AdScript::RewardedVideoAdClosedEvent() { NotBuilt("AdScript::RewardedVideoAdClosedEvent"); }

void AdScript::RateApp() { NotBuilt("AdScript::RateApp"); }

void AdScript::Share() { NotBuilt("AdScript::Share"); }

void AdScript::ShowMoreGames() { NotBuilt("AdScript::ShowMoreGames"); }

void AdScript::ShowRatePopup() { NotBuilt("AdScript::ShowRatePopup"); }

void AdScript::ShowSharePopup() { NotBuilt("AdScript::ShowSharePopup"); }

void AdScript::ShowFreeGiftPopUp() { NotBuilt("AdScript::ShowFreeGiftPopUp"); }

void AdScript::ZephrinBikeLink() { NotBuilt("AdScript::ZephrinBikeLink"); }

void AdScript::ZephrinTracksLink() { NotBuilt("AdScript::ZephrinTracksLink"); }

void AdScript::FacebookShareSDK() { NotBuilt("AdScript::FacebookShareSDK"); }

void AdScript::FacebookInvite() { NotBuilt("AdScript::FacebookInvite"); }

void AdScript::FBLogin() { NotBuilt("AdScript::FBLogin"); }

void AdScript::FacebookLogOut() { NotBuilt("AdScript::FacebookLogOut"); }

// A member of the reader, not of the kit: the level-complete page calls it right after scheduling
// ShowAd, and only when a reader exists.
void VorlixXMLReader::CheckRateSharePopUp(int /*levelNumber*/) { NotBuilt("VorlixXMLReader::CheckRateSharePopUp"); }

