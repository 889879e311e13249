/*
 * Builds an Android send intent through the Java bridge and starts it from the current activity.
 * Awake publishes the component under its own type and as the current ShareSender, so code that
 * knows only the interface reaches shareMe through SendShare. The game's name and link are read
 * from the ad kit at the moment of sharing.
 */
#include "engagement/share_app.h"

#include "adkit/ad_script.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/services/android_bridge.h"

namespace {
constexpr const char* kIntentClass = "android.content.Intent";
}  // namespace

void ShareApp::Awake() {
  _instance = this;
  ShareSender::current = eng::Ref<ShareSender>(this, *this);
}

std::string ShareApp::ShareText(const std::string& gameName, const std::string& gameLink) {
  return gameName + "  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : " + gameLink;
}

bool ShareApp::shareMe() {
  eng::Log::Info("sharing pop up");
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) {
    eng::Log::Error("sharing pop up: no ad kit, nothing to share");
    return false;
  }
  // A Java exception in any of these steps becomes one error line and false. A true result means
  // the request was started, not that the player finished sharing.
  try {
    eng::AndroidJavaClass intentClass(kIntentClass);
    eng::AndroidJavaObject intent(kIntentClass);
    intent.Call("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call("setType", "text/plain");
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), kit->gameLink);
    intent.Call("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"),
                ShareText(kit->gameName, kit->gameLink));
    // startActivity is an instance method, so the running activity is first fetched from the
    // player class's static field.
    eng::AndroidJavaClass player(eng::AndroidJavaObject::kPlayerActivityClass);
    eng::AndroidJavaObject activity = player.GetStatic<eng::AndroidJavaObject>("currentActivity");
    // No chooser: the system offers its own choice of receiving apps.
    activity.Call("startActivity", intent.Instance());
  } catch (const eng::AndroidJavaException& e) {
    eng::Log::Error(eng::Str("sharing pop up failed: ", e.what()));
    return false;
  }
  return true;
}

// Only the kit's Share action sends the request, so nothing is bound by name here.
ENG_REGISTER_COMPONENT(ShareApp, [](eng::ClassBuilder<ShareApp>&) {})
