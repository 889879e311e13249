/*
 * Fills two icon buttons from the configuration, logs whether the first one's app is installed,
 * and opens the link of the icon clicked. Awake copies the sprites and ids that it finds at that
 * moment, and OnEnable checks the first copied id. Clicks ask the reader again instead of using
 * those copies.
 */
#include "promo/more_games_icon.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/android_bridge.h"
#include "platform/ui/image.h"
#include "promo/promo_links.h"

void MoreGamesIcon::Awake() {
  // Just the value 0 hides the icons; a missing reader leaves them visible with the images they
  // already have.
  VorlixXMLReader* r = promo::Reader("the more-games icons");
  // Hidden before its first activation: OnEnable, and so the installed-app check, never runs.
  if (r && r->moreGamesIconsActive == 0) gameObject().SetActive(false);
  instance = this;
  if (!r) return;
  if (eng::Image* img = mgIconImg_1.Get()) img->SetSprite(r->moreGamesIcon1Sprite);
  if (eng::Image* img = mgIconImg_2.Get()) img->SetSprite(r->moreGamescon2Sprite);
  mgIconBundleId_1 = r->moreGamesIconLink_1;
  mgIconBundleId_2 = r->moreGamesIconLink_2;
}

void MoreGamesIcon::OnEnable() {
  eng::Log::Info(IsAppInstalled(mgIconBundleId_1) ? "Application installed " : "Application not installed ");
}

bool MoreGamesIcon::IsAppInstalled(const std::string& bundleID) {
  try {
    eng::AndroidJavaClass player(eng::AndroidJavaObject::kPlayerActivityClass);
    auto activity = player.GetStatic<eng::AndroidJavaObject>("currentActivity");
    auto packageManager = activity.Call<eng::AndroidJavaObject>("getPackageManager");
    eng::Log::Info(" ********LaunchOtherApp ");
    // Android returns a null intent for a package that is absent or has nothing to launch, so an
    // installed app without a launchable activity counts as not installed.
    auto intent = packageManager.Call<eng::AndroidJavaObject>("getLaunchIntentForPackage", bundleID);
    return !intent.IsNull();
  } catch (const std::exception& e) {
    // A failure in the Java bridge is logged and answered as not installed, so OnEnable can
    // finish.
    eng::Log::Info(std::string("exception") + e.what());
    return false;
  }
}

void MoreGamesIcon::OnButtonClick(const std::string& BtnName) {
  // A name other than the two expected ones maps to 0 and is dropped before any link or event.
  int which = BtnName == "MoreGamesIcon1" ? 1 : BtnName == "MoreGamesIcon2" ? 2 : 0;
  if (which == 0) return;
  if (VorlixXMLReader* r = promo::Reader("the more-games icon links"))
    promo::OpenLink(which == 1 ? r->moreGamesIconLink_1 : r->moreGamesIconLink_2);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Complete, "MoreGamesIconClicked" + std::to_string(which) +
                                                                         eng::SceneManager::ActiveSceneName());
}

ENG_REGISTER_COMPONENT(MoreGamesIcon, [](eng::ClassBuilder<MoreGamesIcon>& c) {
  c.Field("mgIconImg_1", &MoreGamesIcon::mgIconImg_1)
      .Field("mgIconImg_2", &MoreGamesIcon::mgIconImg_2)
      .Method("OnButtonClick", &MoreGamesIcon::OnButtonClick);
})
