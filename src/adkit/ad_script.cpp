/*
 * Carries the game from the loading page to the menu and keeps the advert pictures ready. Awake
 * publishes the kit and installs it as the configuration's receiver; Start hooks up the ad
 * networks. The reader then either opens the menu directly or has CheckMenuAd run after a delay,
 * which leads through LoadNextScene to ShowMenuAd. Pictures may arrive at any point through
 * PlacePicture, and a dummy fills in where one is still missing when its page is shown.
 */
#include "adkit/ad_script.h"

#include "core/game_enums_data.h"
#include "core/store_links.h"

#include "platform/engine/app.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/image/texture_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/network.h"
#include "platform/services/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "remoteconfig/config_numbers.h"
#include "remoteconfig/vorlix_xml_reader.h"

namespace {

// An image element left empty in the scene counts as one without a sprite.
bool HasSprite(const eng::Ref<eng::Image>& image) { return image && image->sprite != nullptr; }

// Does nothing when the image element itself is missing, so HasSprite can still be false
// afterwards.
void GiveSprite(const eng::Ref<eng::Image>& image, const eng::SpriteRef& sprite) {
  if (eng::Image* i = image.Get()) i->sprite = sprite;
}

}  // namespace

// The latest kit to wake takes over both static references, and does so before its own Start runs.
void AdScript::Awake() {
  eng::Log::Warning("AdscriptAwake");
  _instance = this;
  ConfigReceiver::current = eng::Ref<ConfigReceiver>(this, *this);
  admobID = eng::App::Setting("admobID", admobID);
  admobRewardedID = eng::App::Setting("admobRewardedID", admobRewardedID);
  videoNetID = eng::App::Setting("videoNetID", videoNetID);
  // Must come before the two pages are shown: the loading page is in the list it hides, so the
  // reverse order would leave the boot without one. The privacy notice appears for any firstTime
  // value other than 1, and nothing here writes that key.
  CloseAllPopUps();
  if (eng::Settings::GetInt("firstTime") != 1) eng::SetActive(privacyPopup, true);
  gameLink = StoreLinks::AppDetails(eng::App::PackageId());
  eng::SetActive(loadingPage, true);
  // The progression analytics of this platform needs no initialisation call: events are
  // queued from the first one on.
}

void AdScript::Start() {
  gameName = eng::App::ProductName();
  eng::Log::Info("Admob Id is ::" + admobID);
  SetStoreDefaults();
  SubscribeRewardedVideo();
  eng::VideoNet::Initialize(videoNetID, false);
  // Until this runs the show-from threshold keeps its initial 0. The call reads the reader's text
  // as it stands one second after start.
  ScheduleCall("ConvertToInt", 1.0f);
  // The first interstitial is not held back by the timer. The countdown takes the delay known now;
  // SetAdToAdDelay changes AdtoAdDelay alone, not a countdown already under way.
  istimerShowAd = true;
  admobTimer = AdtoAdDelay;
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "AdscriptScene", "GameOpened", 0);
}

void AdScript::SetStoreDefaults() {
  // Only absent keys are written, so a gift already stored as "true" survives the next start.
  for (const std::string* key : {&GameEnumsData::isFbLike, &GameEnumsData::isShare, &GameEnumsData::isSubscribe})
    if (!eng::Settings::HasKey(*key)) eng::Settings::SetString(*key, "false");
}

void AdScript::SubscribeRewardedVideo() {
  // A pointer to the app's shared object; the kit does not own it and must not delete it.
  rewardBasedVideo = &eng::RewardBasedVideoAd::Instance();
  // Tied to this component: the shared object outlives the kit in tests that make several.
  auto& v = *rewardBasedVideo;
  v.OnAdLoaded.Subscribe(*this, [this] { HandleRewardBasedVideoLoaded(); });
  v.OnAdFailedToLoad.Subscribe(
      *this, [this](const eng::AdFailedToLoadEventArgs& a) { HandleRewardBasedVideoFailedToLoad(a.message); });
  v.OnAdOpening.Subscribe(*this, [this] { HandleRewardBasedVideoOpened(); });
  v.OnAdStarted.Subscribe(*this, [this] { HandleRewardBasedVideoStarted(); });
  v.OnAdRewarded.Subscribe(*this,
                           [this](const eng::Reward& r) { HandleRewardBasedVideoRewarded(r.type, r.amount); });
  v.OnAdClosed.Subscribe(*this, [this] { HandleRewardBasedVideoClosed(); });
  v.OnAdLeavingApplication.Subscribe(*this, [this] { HandleRewardBasedVideoLeftApplication(); });
}

// Every state other than NotReachable counts as connected. Each call writes a log line, so avoid
// calling it every frame.
bool AdScript::InternetRechability() {
  if (eng::Network::Reachability() != eng::NetworkReachability::NotReachable) {
    eng::Log::Info("network connected_____");
    return true;
  }
  eng::Log::Info("network not connected_____");
  return false;
}

void AdScript::Update() {
  if (!eng::Input::GetKeyDown(eng::Key::Back)) return;
  // In a level the back key pauses the run; the exit page is offered outside levels.
  if (eng::Input::IsBackKeyClaimed()) return;
  // The exit page needs a reader whose MenuAdActive is exactly 1 and a network; otherwise the key
  // press is dropped here. Reachability is tested last because it logs.
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  if (!reader || reader->MenuAdActive != 1) return;
  if (!InternetRechability()) return;
  eng::Log::Info("escape");
  eng::SetActive(exitPopUp, true);
  // The dummy stays in the image, so on the next press HasSprite is true and the log says "loaded"
  // for it too. A real picture that arrives later still replaces it.
  if (!HasSprite(ExitAdImage)) {
    GiveSprite(ExitAdImage, dummyExitAd);
    eng::Log::Info("exit image not ad loaded .. show dummy ad");
  } else {
    eng::Log::Info("exit image  loaded ");
  }
}

void AdScript::ConvertToInt() {
  int value = 0;
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  // A failed parse also resets value, so nothing it may have written before failing reaches the
  // threshold.
  if (!reader || !config::ParseInt32(reader->showAdFromIndex, value)) value = 0;
  showAdFrom_Index = value;
}

// With the picture present the menu opens at once. Otherwise it opens 8 s later whatever happens:
// a picture arriving after 2 s does not shorten the wait. With the default menuAdDelay the advert
// then follows 1.2 s after that, 9.2 s after this check.
void AdScript::CheckMenuAd() {
  if (HasSprite(MenuAdImage)) {
    LoadNextScene();
    eng::Log::Info("menu ad loaded .. go to next scene 11111");
  } else {
    ScheduleCall("LoadNextScene", 8.0f);
  }
}

// The advert is scheduled on the kit, so it appears only if this object outlives the change of
// scene.
void AdScript::LoadNextScene() {
  eng::Log::Error("Load Menu");
  OpenMenuScene();
  ScheduleCall("ShowMenuAd", menuAdDelay);
}

// Schedules no advert, so a boot that comes here straight from OpenMenuNow shows the menu without
// one.
void AdScript::OpenMenuScene() {
  eng::SetActive(loadingPage, false);
  eng::SceneManager::LoadScene(1);
}

void AdScript::CheckMenuAdAfter(float delaySeconds) { ScheduleCall("CheckMenuAd", delaySeconds); }

void AdScript::PlacePicture(Picture picture, eng::SpriteRef sprite) {
  // The last branch takes every value not named above it, so a new Picture value would land in
  // MoreGamesImg2 unless it gets its own case.
  eng::Ref<eng::Image>& target = picture == Picture::MenuAd       ? MenuAdImage
                                 : picture == Picture::ExitAd     ? ExitAdImage
                                 : picture == Picture::MoreGames1 ? MoreGamesImg1
                                                                  : MoreGamesImg2;
  // Overwrites whatever is there, including a dummy. Without an image element the sprite is
  // dropped.
  if (eng::Image* image = target.Get()) image->sprite = std::move(sprite);
}

void AdScript::ShowMenuAd() {
  // Checked only now, at the last moment, to give the download the full wait before the dummy is
  // used.
  if (!HasSprite(MenuAdImage)) {
    GiveSprite(MenuAdImage, dummyMenuAd);
    eng::Log::Info("menu ad image not loaded Show Dummy Ad Image");
  }
  eng::Log::Info("show menu ad after successfully loaded");
  eng::SetActive(MenuAd, true);
}

void AdScript::CloseAllPopUps() {
  // Includes the loading page, so a caller that still needs it must show it again. The list holds
  // pointers to avoid copying the references.
  for (const auto* popup : {&loadingPage, &exitPopUp, &MenuAd, &ratePopup, &sharePopup,
                            &freeGiftPopUp, &moreGamesPopup, &internalAdPopup})
    eng::SetActive(*popup, false);
}

// Only logs; timers and popups are left as they are.
void AdScript::OnApplicationPause(bool paused) {
  eng::Log::Info(eng::Str("application paused: ", paused ? "true" : "false"));
}

ENG_REGISTER_COMPONENT(AdScript, [](eng::ClassBuilder<AdScript>& c) {
  // ConvertToInt, CheckMenuAd, LoadNextScene and ShowMenuAd are scheduled by these strings, so a
  // name changed here must change in its ScheduleCall too. The ad identifiers are not listed,
  // since Awake reads them from the app settings.
  c.Field("AdtoAdDelay", &AdScript::AdtoAdDelay)
      .Field("menuAdDelay", &AdScript::menuAdDelay)
      .Field("videoRewardCoins", &AdScript::videoRewardCoins)
      .Field("loadingPage", &AdScript::loadingPage)
      .Field("MenuAd", &AdScript::MenuAd)
      .Field("exitPopUp", &AdScript::exitPopUp)
      .Field("ratePopup", &AdScript::ratePopup)
      .Field("sharePopup", &AdScript::sharePopup)
      .Field("moreGamesPopup", &AdScript::moreGamesPopup)
      .Field("freeGiftPopUp", &AdScript::freeGiftPopUp)
      .Field("internalAdPopup", &AdScript::internalAdPopup)
      .Field("privacyPopup", &AdScript::privacyPopup)
      .Field("MoreGamesImg1", &AdScript::MoreGamesImg1)
      .Field("MoreGamesImg2", &AdScript::MoreGamesImg2)
      .Field("MenuAdImage", &AdScript::MenuAdImage)
      .Field("ExitAdImage", &AdScript::ExitAdImage)
      .Field("debugTxt", &AdScript::debugTxt)
      .Field("dummyMenuAd", &AdScript::dummyMenuAd)
      .Field("dummyExitAd", &AdScript::dummyExitAd)
      .Method("ConvertToInt", &AdScript::ConvertToInt)
      .Method("CheckMenuAd", &AdScript::CheckMenuAd)
      .Method("ShowMenuAd", &AdScript::ShowMenuAd)
      .Method("LoadNextScene", &AdScript::LoadNextScene)
      .Method("OpenMenuScene", &AdScript::OpenMenuScene)
      .Method("CloseAllPopUps", &AdScript::CloseAllPopUps)
      .Method("ShowAd", &AdScript::ShowAd)
      .Method("RequestInterstitialAds", &AdScript::RequestInterstitialAds)
      .Method("ShowAdmobAdd", &AdScript::ShowAdmobAdd)
      .Method("ShowVideoNetAd", &AdScript::ShowVideoNetAd)
      .Method("InitializeAllAds", &AdScript::InitializeAllAds)
      .Method("RequestRewardBasedVideo", &AdScript::RequestRewardBasedVideo)
      .Method("ShowRewardedVideo", &AdScript::ShowRewardedVideo)
      .Method("ShowAdmobRewardedAd", &AdScript::ShowAdmobRewardedAd)
      .Method("ShowVideoNetRewardedAd", &AdScript::ShowVideoNetRewardedAd)
      .Method("RateApp", &AdScript::RateApp)
      .Method("Share", &AdScript::Share)
      .Method("ShowMoreGames", &AdScript::ShowMoreGames)
      .Method("ShowRatePopup", &AdScript::ShowRatePopup)
      .Method("ShowSharePopup", &AdScript::ShowSharePopup)
      .Method("ShowFreeGiftPopUp", &AdScript::ShowFreeGiftPopUp)
      .Method("ZephrinBikeLink", &AdScript::ZephrinBikeLink)
      .Method("ZephrinTracksLink", &AdScript::ZephrinTracksLink)
      .Method("FacebookShareSDK", &AdScript::FacebookShareSDK)
      .Method("FacebookInvite", &AdScript::FacebookInvite)
      .Method("FBLogin", &AdScript::FBLogin)
      .Method("FacebookLogOut", &AdScript::FacebookLogOut);
})
