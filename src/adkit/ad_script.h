#pragma once
// The ad kit: one long-lived object per run that carries the overlay of popups, the ad
// network identifiers and the run state of the page hook, the interstitial scheduler,
// the network adapters and the kit actions. Its operations are split over several files:
//   ad_script.cpp            creation, start, boot hand-off, back key, connection test
//   ad_script_pages.cpp      RunActions
//   ad_script_scheduler.cpp  ShowAd, Timer and the three priority chains
//   ad_script_networks.cpp   the Admob and VideoNet adapters and the rewarded video
//   ad_script_actions.cpp    rate, share, more games, gift and the sibling-game links

#include <functional>
#include <memory>
#include <string>

#include "adkit/page_hook.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/image/texture.h"
#include "platform/services/ads.h"
#include "remoteconfig/config_receiver.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class AdScript : public eng::Component, public ConfigReceiver {
 public:
  /// The page a screen announces to RunActions when it opens.
  using myPage = PageHook::Page;

  /// The one kit object of the run; reads null before the kit exists or once it is gone.
  static inline eng::Ref<AdScript> _instance;

  std::string admobID;          ///< Admob interstitial ad-unit id (setting "admobID")
  std::string admobRewardedID;  ///< Admob rewarded-video ad-unit id (setting "admobRewardedID")
  std::string videoNetID;       ///< VideoNet game id, seven digits (setting "videoNetID")
  int AdtoAdDelay = 30;         ///< seconds between interstitials; the configuration replaces it
  float menuAdDelay = 1.2f;     ///< seconds between opening the menu and showing its advert
  int admobTimer = 0;           ///< seconds left on the ad-to-ad countdown
  bool istimerShowAd = true;    ///< the ad-to-ad timer lets an interstitial through
  std::string gameLink;         ///< the store's app-details page of this app
  eng::Ref<eng::GameObject> loadingPage;
  eng::Ref<eng::GameObject> MenuAd;
  eng::Ref<eng::GameObject> exitPopUp;
  eng::Ref<eng::GameObject> ratePopup;
  eng::Ref<eng::GameObject> sharePopup;
  eng::Ref<eng::GameObject> moreGamesPopup;
  eng::Ref<eng::GameObject> freeGiftPopUp;
  eng::Ref<eng::GameObject> internalAdPopup;
  eng::Ref<eng::GameObject> privacyPopup;
  eng::Ref<eng::Image> MoreGamesImg1;  ///< more-games popup images; sprites come from the reader
  eng::Ref<eng::Image> MoreGamesImg2;
  eng::Ref<eng::Image> MenuAdImage;  ///< menu advert image; no sprite until the download arrives
  eng::Ref<eng::Image> ExitAdImage;  ///< exit page image; no sprite until the download arrives
  std::string gameName;              ///< the app's product name, set at start
  int videoRewardCoins = 500;        ///< amount the free gift popup displays
  eng::Ref<eng::Text> debugTxt;      ///< trace line of the ad test page
  eng::RewardBasedVideoAd* rewardBasedVideo = nullptr;  ///< the app's shared rewarded-video object
  eng::SpriteRef dummyMenuAd;  ///< placeholder for a menu advert image that did not arrive
  eng::SpriteRef dummyExitAd;  ///< placeholder for an exit advert image that did not arrive
  int showAdFrom_Index = 0;    ///< show-from threshold, converted from the configuration
  bool requestOnlyOneTime = false;        ///< the ad networks were initialised in this run
  bool admobRewardedAdRequested = false;  ///< the Admob rewarded video was requested in this run
  eng::InterstitialAdRef interstitial;  ///< current Admob interstitial, or none

  // Creation, start and the boot hand-off.
  void Awake() override;
  void Start() override;
  void Update() override;  ///< the back-key check
  void OnApplicationPause(bool paused) override;
  /// Writes "false" under each gift key that is absent.
  void SetStoreDefaults();
  /// Converts the reader's show-from text into showAdFrom_Index; 0 when it is no number.
  void ConvertToInt();
  void CheckMenuAd();
  void LoadNextScene();
  /// Hides the loading page and opens the main menu (build index 1).
  void OpenMenuScene();
  void ShowMenuAd();
  /// Hides every popup of the overlay except the privacy notice.
  void CloseAllPopUps();
  /// True when the network is reachable; asks afresh on every call.
  bool InternetRechability();

  // What the configuration reader hands over (ConfigReceiver).
  void SetAdToAdDelay(int seconds) override { AdtoAdDelay = seconds; }
  void CheckMenuAdAfter(float delaySeconds) override;
  void OpenMenuNow() override { OpenMenuScene(); }
  void PlacePicture(Picture picture, eng::SpriteRef sprite) override;

  // Page hook.
  void RunActions(myPage currentPage, int levelNo);

  // Interstitial scheduler.
  void ShowAd();
  /// The ad-to-ad countdown; restarts itself by the name "Timer" once a second.
  eng::Routine Timer();
  void Priority_Admob();
  void Priority_VideoNet();
  void Priority_InternalAds();

  // Ad network adapters and rewarded video.
  void InitializeAllAds();
  void RequestInterstitialAds();
  void Interstitial_OnAdClosed();
  void ShowAdmobAdd();
  void ShowVideoNetAd();
  /// Opens the internal interstitial popup after _delay seconds of game time.
  eng::Routine ShowInternalAd(float _delay);
  void RequestRewardBasedVideo();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  /// Shows the Admob rewarded video when loaded, else VideoNet's; a completed video reaches
  /// the reward hook (VideoRewardEvents::Video_SuccessEvent), which grants nothing itself.
  void ShowRewardedVideo();
  /// The same for a screen that grants something: a video watched to its end calls onReward
  /// once, on the main thread, unless requester is gone by then. A video that is skipped,
  /// fails or cannot be shown at all calls nothing, and a later request replaces this one.
  /// Typical use: kit->ShowRewardedVideo(*this, [this] { WatchVideoSuccessCar(); });
  void ShowRewardedVideo(eng::Component& requester, std::function<void()> onReward);
  void ShowAdmobRewardedAd();
  void ShowVideoNetRewardedAd();
  /// VideoNet's result at the end of a rewarded video.
  void HandleAdResult(eng::VideoNet::ShowResult result);
  void VideoSuccessEvent();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();

  // Kit actions.
  void RateApp();
  void Share();
  void ShowMoreGames();
  void ShowRatePopup();
  void ShowSharePopup();
  void ShowFreeGiftPopUp();
  void ZephrinBikeLink();
  void ZephrinTracksLink();
  void FacebookShareSDK();
  void FacebookInvite();
  void FBLogin();
  void FacebookLogOut();

 private:
  void SubscribeRewardedVideo();
  // Page hook steps.
  void RequestRewardedVideoOnce();
  void CountGameStart();
  // Scheduler steps.
  void RunChainForTurn(int position);
  bool IsInterstitialLoaded() const;
  bool IsInternalAdOn() const;
  /// Schedules "RequestInterstitialAds" in AdtoAdDelay / 1.4 seconds.
  void RequestInterstitialLater();
  eng::RewardBasedVideoAd& RewardedVideo();
};
