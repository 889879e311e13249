/*
 * Runs a popup of reward actions: Start fills the labels, and Gifts picks an action from the name
 * of the pressed control. Like, share and subscribe write "true" under their settings keys, and
 * CheckClicks reads those keys back to lock the controls, so the lasting state is in the settings
 * store. Sharing and the rewarded video go through the ad kit and are skipped with a warning while
 * it is absent.
 */
#include "engagement/gift_handler.h"

#include "adkit/ad_script.h"
#include "core/game_enums_data.h"
#include "platform/engine/app.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

constexpr const char* kDefaultFacebookPage = "https://www.facebook.com/zudevadazadedi";
constexpr const char* kDefaultVideoChannel = "https://www.youtube.com/@zudevadazadedi";

// A label that is not set is skipped. The lead must end in a space: "Like and Earn " with 1000
// gives "Like and Earn 1000 Coins."
void SetLabel(const eng::Ref<eng::Text>& label, const char* lead, int coins) {
  if (eng::Text* t = label.Get()) t->text = std::string(lead) + std::to_string(coins) + " Coins.";
}

// Can return null, after a warning that names the skipped action, so callers test the result
// before using it.
AdScript* Kit(const char* what) {
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) eng::Log::Warning(std::string("gift popup: no ad kit in this run; ") + what + " does nothing");
  return kit;
}

}  // namespace

void GiftHandler::Start() {
  _instance = this;
  CheckClicks();
  SetLabel(likeText, "Like and Earn ", fbLikeCoins);
  SetLabel(shareText, "Share and Earn ", fbShareCoins);
  SetLabel(subscribeText, "Subscribe and Earn ", subscribeCoins);
  AdScript* kit = AdScript::_instance.Get();
  // Without a kit the label shows 500; that number is used for display only.
  SetLabel(videoText, "Watch and Earn ", kit ? kit->videoRewardCoins : 500);
}

// Only ever disables, so it can run again after each action without undoing an earlier lock.
void GiftHandler::CheckClicks() {
  const std::pair<const std::string&, const eng::Ref<eng::GameObject>&> pairs[] = {
      {GameEnumsData::isFbLike, fbLike}, {GameEnumsData::isShare, share}, {GameEnumsData::isSubscribe, Subscribe}};
  for (auto& [key, control] : pairs) {
    if (eng::Settings::GetString(key) != "true") continue;
    eng::GameObject* c = control.Get();
    if (!c) continue;
    if (auto* button = c->GetComponent<eng::Button>()) button->interactable = false;
    // The count is tested first because a control may have no child to serve as its mark.
    if (c->transform().ChildCount() > 0) c->transform().Child(0)->gameObject().SetActive(true);
  }
}

// The whole name is compared, case included, so these strings must match the control names; an
// unknown name does nothing.
void GiftHandler::Gifts(const std::string& name) {
  if (name == "FreeGiftBtn") {
    eng::Log::Info("open popup");
    OpenGiftPopUp();
  } else if (name == "CloseBtn") {
    eng::Log::Info("close popup");
    gameObject().SetActive(false);
  } else if (name == "Like") {
    eng::Log::Info("like");
    eng::Url::Open(eng::App::Setting("facebookPageUrl", kDefaultFacebookPage));
    // The flag has to be stored before CheckClicks runs, since that method decides from the
    // settings alone.
    eng::Settings::SetString(GameEnumsData::isFbLike, "true");
    AdCoins(fbLikeCoins);
    CheckClicks();
  } else if (name == "Share") {
    eng::Log::Info("share");
    eng::Settings::SetString(GameEnumsData::isShare, "true");
    AdCoins(fbShareCoins);
    CheckClicks();
    if (AdScript* kit = Kit("the share gift")) kit->FacebookShareSDK();
  } else if (name == "ShareMenu") {
    eng::Log::Info("share");
    // Sets no flag and names no coins, so this control stays usable.
    if (AdScript* kit = Kit("share")) kit->Share();
  } else if (name == "Subscribe") {
    eng::Log::Info("Subscribe");
    eng::Url::Open(eng::App::Setting("videoChannelUrl", kDefaultVideoChannel));
    eng::Settings::SetString(GameEnumsData::isSubscribe, "true");
    CheckClicks();
    AdCoins(subscribeCoins);
  } else if (name == "WatchVideo") {
    eng::Log::Info("video implement");
    if (AdScript* kit = Kit("the video gift")) kit->ShowVideoNetRewardedAd();
  }
}

// Ignores the amount and changes no state; the coin fields show only in the labels.
void GiftHandler::AdCoins(int /*adcoins*/) { eng::Log::Error("Ad Coins Here According to game"); }

void GiftHandler::OpenGiftPopUp() {
  if (popup) eng::Tween::MoveLocalY(popup, 0.0f, 0.3f).SetEase(eng::Ease::Linear);
}

ENG_REGISTER_COMPONENT(GiftHandler, [](eng::ClassBuilder<GiftHandler>& c) {
  c.Field("popup", &GiftHandler::popup)
      .Field("fbLike", &GiftHandler::fbLike)
      .Field("share", &GiftHandler::share)
      .Field("Subscribe", &GiftHandler::Subscribe)
      .Field("fbLikeCoins", &GiftHandler::fbLikeCoins)
      .Field("fbShareCoins", &GiftHandler::fbShareCoins)
      .Field("subscribeCoins", &GiftHandler::subscribeCoins)
      .Field("likeText", &GiftHandler::likeText)
      .Field("shareText", &GiftHandler::shareText)
      .Field("subscribeText", &GiftHandler::subscribeText)
      .Field("videoText", &GiftHandler::videoText)
      .Method("CheckClicks", &GiftHandler::CheckClicks)
      .Method("Gifts", &GiftHandler::Gifts)
      .Method("AdCoins", &GiftHandler::AdCoins)
      .Method("OpenGiftPopUp", &GiftHandler::OpenGiftPopUp);
})
