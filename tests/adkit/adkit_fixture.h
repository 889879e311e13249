#pragma once
// A kit object with its reward hook and share sender, a configuration reader (its
// document download fails unless a test serves one, so it holds the values the tests give
// it), simulated networks and a quiet, recorded log, on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adkit/ad_script.h"
#include "adkit/video_reward_events.h"
#include "core/game_enums_data.h"
#include "engagement/share_app.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/fake_download_service.h"
#include "platform/services/android_bridge.h"
#include "platform/services/network.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"
#include "remoteconfig/vorlix_xml_reader.h"

class AdKitTest : public ::testing::Test {
 protected:
  static constexpr const char* kDocumentUrl = "http://cfg.test/adkit.xml";

  /// With a document, the reader downloads and parses it while the kit starts.
  explicit AdKitTest(const std::string& document = "") {
    eng::Log::SetStderr(false);
    if (!document.empty()) {
      VorlixXMLReader::OverrideLink(kDocumentUrl);
      eng::Services::Get().FakeDownloads().Respond(kDocumentUrl, eng::FakeResponse::Ok(document));
    }
    GameEnumsData::showAdFromIndex = 0;
    GameEnumsData::adsOrder = 0;
    eng::App::SetSetting("admobID", "ca-app-pub-0000000000000000/1111111111");
    eng::App::SetSetting("admobRewardedID", "ca-app-pub-0000000000000000/2222222222");
    eng::App::SetSetting("videoNetID", "1234567");
    ads().SetLatencySeconds(1.0);
    ads().SetFillRate(1.0);

    eng::GameObject* readerObject = eng::GameObject::Create("XMLReader");
    readerObject->SetActive(false);
    reader = readerObject->AddComponent<VorlixXMLReader>();
    readerObject->SetActive(true);

    kitObject = eng::GameObject::Create("AdKit");
    kitObject->SetActive(false);
    internalAdPopup = Child("InternalAdPopup");
    ratePopup = Child("RatePopup");
    sharePopup = Child("SharePopup");
    moreGamesPopup = Child("MoreGamesPopup");
    freeGiftPopUp = Child("FreeGiftPopUp");
    kit = kitObject->AddComponent<AdScript>();
    kit->internalAdPopup = internalAdPopup;
    kit->ratePopup = ratePopup;
    kit->sharePopup = sharePopup;
    kit->moreGamesPopup = moreGamesPopup;
    kit->freeGiftPopUp = freeGiftPopUp;
    rewards = kitObject->AddComponent<VideoRewardEvents>();
    share = kitObject->AddComponent<ShareApp>();
    kitObject->SetActive(true);
    // Past the kit's start steps (the show-from conversion runs 1 s in) and VideoNet's
    // first loads.
    engine.StepSeconds(1.5);
    eng::VideoNet::Initialize("1234567", false);
    engine.StepSeconds(1.5);
    if (document.empty()) {
      reader->adsOrderData = {0, 1, 2};
      reader->AdsOrderValue = "0_1_2";
      reader->internalAdsActive = 1;
    }
    log.Clear();
    eng::Services::Get().FakeAnalytics().Clear();
  }
  ~AdKitTest() override { VorlixXMLReader::OverrideLink(""); }

  eng::GameObject* Child(const std::string& name) {
    eng::GameObject* o = eng::GameObject::Create(name, &kitObject->transform());
    o->SetActive(false);
    return o;
  }

  static eng::AdSimulator& ads() { return eng::Services::Get().Ads(); }
  static void SetOnline(bool online) {
    eng::Services::Get().FakeReachability().Set(online
                                                    ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : eng::NetworkReachability::NotReachable);
  }
  static std::vector<std::string> Analytics() {
    return eng::Services::Get().FakeAnalytics().Lines();
  }
  static const std::vector<std::string>& OpenedUrls() {
    return eng::Services::Get().FakeUrls().Opened();
  }

  /// Counts the game starts up to the threshold with a connection, so that the
  /// interstitial is requested, and lets it load.
  void ReachThreshold() {
    kit->RunActions(AdScript::myPage::inGame, 1);
    engine.StepSeconds(1.5);
  }

  eng::Engine engine;
  eng::LogCapture log;
  VorlixXMLReader* reader = nullptr;
  eng::GameObject* kitObject = nullptr;
  eng::GameObject* internalAdPopup = nullptr;
  eng::GameObject* ratePopup = nullptr;
  eng::GameObject* sharePopup = nullptr;
  eng::GameObject* moreGamesPopup = nullptr;
  eng::GameObject* freeGiftPopUp = nullptr;
  AdScript* kit = nullptr;
  VideoRewardEvents* rewards = nullptr;
  ShareApp* share = nullptr;
};
