// The interstitial scheduler: the gates of an attempt, the ad-to-ad countdown and the
// three priority chains that pick the source of a turn.

#include <cstddef>

#include "adkit/ad_script.h"
#include "core/game_enums_data.h"
#include "platform/engine/log.h"
#include "platform/services/ads.h"
#include "remoteconfig/vorlix_xml_reader.h"

namespace {

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

// An attempt passes three gates in turn: a connection, enough counted level starts, and a finished
// ad-to-ad countdown. A refused attempt is dropped, not queued, and leaves the turn position
// unchanged.
void AdScript::ShowAd() {
  if (!InternetRechability()) return;
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  eng::Log::Error(eng::Str("showAdFromIndex : ", GameEnumsData::showAdFromIndex,
                           "__showAdFrom_Index : ", showAdFrom_Index));
  eng::Log::Info(eng::Str("istimerShowAd : ", TrueFalse(istimerShowAd), "__AdsActive : ",
                          reader ? reader->AdsActive : 0, "__showAdFromIndex : ",
                          GameEnumsData::showAdFromIndex));
  if (GameEnumsData::showAdFromIndex < showAdFrom_Index) return;
  eng::Log::Error(eng::Str("time is _ ", TrueFalse(istimerShowAd), "__is interstitial loaded : ",
                           TrueFalse(IsInterstitialLoaded())));
  if (!istimerShowAd) return;

  // The gate closes before any source is tried, so a second attempt during the countdown stops at
  // the test above, even if this turn finds nothing to show.
  istimerShowAd = false;
  StartRoutine("Timer", Timer());
  eng::Log::Info(eng::Str("Show ad now with priority", reader ? reader->AdsOrderValue : "",
                          "__Current id is : ", GameEnumsData::adsOrder));
  RunChainForTurn(GameEnumsData::adsOrder);
  // The turn is used up whether or not the chain showed an ad; positions run 0, 1, 2 and back to
  // 0.
  GameEnumsData::adsOrder += 1;
  if (GameEnumsData::adsOrder > 2) GameEnumsData::adsOrder = 0;
}

void AdScript::RunChainForTurn(int position) {
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  // A short order list (or none, when no configuration arrived) leaves the missing turns
  // without a source instead of reading past its end.
  if (!reader || position < 0 || static_cast<size_t>(position) >= reader->adsOrderData.size())
    return;
  const float entry = reader->adsOrderData[static_cast<size_t>(position)];
  // Exact float comparison works for small whole numbers; an entry such as 1.5 or 3 matches no
  // branch and the turn shows nothing. With the list 2, 0, 1, position 1 reads 0 and runs the
  // Admob chain.
  if (entry == 0.0f) {
    Priority_Admob();
  } else if (entry == 1.0f) {
    Priority_VideoNet();
  } else if (entry == 2.0f) {
    Priority_InternalAds();
  }
}

// Each instance counts one second and then starts its successor under the same name. After a
// refill with 30, the gate reopens on the 30th step; with a delay of 0 or less it reopens after
// the first.
eng::Routine AdScript::Timer() {
  co_await eng::WaitSeconds(1);
  admobTimer -= 1;
  if (admobTimer <= 0) {
    istimerShowAd = true;
    // Refilled here for the next countdown, because ShowAd starts the routine without setting
    // admobTimer.
    admobTimer = AdtoAdDelay;
    // Stopping the running instance is deferred by the engine until this step returns.
    StopRoutine("Timer");
    eng::Log::Error("timer stop::");
    co_return;
  }
  StartRoutine("Timer", Timer());
  istimerShowAd = false;
}

// The pointer is tested first, so this reads false before an interstitial has been created.
bool AdScript::IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

bool AdScript::IsInternalAdOn() const {
  VorlixXMLReader* reader = VorlixXMLReader::mee.Get();
  return reader && reader->internalAdsActive == 1;
}

void AdScript::RequestInterstitialLater() {
  // With an AdtoAdDelay of 70 the request comes after about 50 seconds, ahead of the end of a full
  // 70-step countdown.
  ScheduleCall("RequestInterstitialAds", static_cast<float>(AdtoAdDelay) / 1.4f);
}

void AdScript::Priority_Admob() {
  eng::Log::Info("admob priority");
  if (IsInterstitialLoaded()) {
    ShowAdmobAdd();
    eng::Log::Info("showing admob in admob priority");
    return;
  }
  // Placed before the fallbacks, which may return early, so a new interstitial is requested
  // whichever of them fills the turn.
  RequestInterstitialLater();
  if (eng::VideoNet::IsReady()) {
    ShowVideoNetAd();
    eng::Log::Info("showing videoNetAd in admob priority");
    return;
  }
  if (IsInternalAdOn()) {
    StartRoutine("ShowInternalAd", ShowInternalAd(0));
    eng::Log::Info("showing internal ad in admob priority");
  }
}

void AdScript::Priority_VideoNet() {
  eng::Log::Info("VideoNet priority");
  if (eng::VideoNet::IsReady()) {
    ShowVideoNetAd();
    eng::Log::Info("showing VideoNet in VideoNet priority");
    return;
  }
  if (IsInterstitialLoaded()) {
    ShowAdmobAdd();
    eng::Log::Info("showing Admob in VideoNet priority");
    return;
  }
  if (IsInternalAdOn()) {
    StartRoutine("ShowInternalAd", ShowInternalAd(0));
    eng::Log::Info("showing Internal Ad in VideoNet priority");
  }
  // Reached only when neither network had an ad, with or without an internal ad started above.
  RequestInterstitialLater();
}

void AdScript::Priority_InternalAds() {
  eng::Log::Info("InternalAd priority");
  if (IsInternalAdOn()) {
    StartRoutine("ShowInternalAd", ShowInternalAd(0));
    eng::Log::Info("showing Internal Ad in InternalAd priority");
    return;
  }
  if (IsInterstitialLoaded()) {
    ShowAdmobAdd();
    eng::Log::Info("showing Admob in InternalAd priority");
    return;
  }
  if (eng::VideoNet::IsReady()) {
    ShowVideoNetAd();
    eng::Log::Info("showing VideoNet in InternalAd priority");
  }
  // Also runs after a VideoNet ad was shown, since that branch does not return; an internal ad or
  // a loaded interstitial leaves earlier and requests nothing here.
  RequestInterstitialLater();
}
