/*
 * Connects the buttons of a test screen to single operations of the ad kit. The Admob request and
 * the IronSource buttons stay within this component, while the others look up the running kit at
 * each press and forward to it, logging a warning when there is none.
 */
#include "adkit/adsetup_menu.h"

#include "adkit/ad_script.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/ui/text.h"

namespace {

AdScript* Kit() {
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) eng::Log::Warning("advert test page: no ad kit in this run");
  return kit;
}

}  // namespace

void AdsetupMenu::SetDebugText(const std::string& text) {
  // Looks the kit up directly instead of through Kit(), so a press without a kit logs the warning
  // once, from the forwarding call, and not twice.
  AdScript* kit = AdScript::_instance.Get();
  if (eng::Text* debug = kit ? kit->debugTxt.Get() : nullptr) debug->text = text;
}

void AdsetupMenu::Start() { eng::Log::Info("Loaded Menu Scene Start"); }

void AdsetupMenu::RequestAdmobInterstial() {
  SetDebugText("admob requested : ");
  eng::Log::Info("admob requested : ");
}

void AdsetupMenu::ShowAdmobInterstial() {
  SetDebugText("show admob ad ");
  eng::Log::Info("admob showing: ");
  // ShowAd may return at one of its gates, so the text set above tells that the button was
  // pressed, not that an ad appeared.
  if (AdScript* kit = Kit()) kit->ShowAd();
}

// No IronSource network is part of the build: these buttons only trace, or do nothing.
void AdsetupMenu::InitializeIronSourceIds() {}

void AdsetupMenu::ValidateIronSourceAd() {}

void AdsetupMenu::LoadIronSource() { eng::Log::Info("Ironsource load"); }

void AdsetupMenu::ShowIronSource() { eng::Log::Info("Ironsource Show"); }

void AdsetupMenu::ShowIronSourceRewardedVideo() {}

void AdsetupMenu::ShowVideoNetAd() {
  // Goes past ShowAd, so this call neither waits for the ad-to-ad countdown nor uses up a turn in
  // the order.
  if (AdScript* kit = Kit()) kit->ShowVideoNetAd();
}

void AdsetupMenu::ShowVideoNetRewardedAd() {
  if (AdScript* kit = Kit()) kit->ShowVideoNetRewardedAd();
}

ENG_REGISTER_COMPONENT(AdsetupMenu, [](eng::ClassBuilder<AdsetupMenu>& c) {
  c.Method("RequestAdmobInterstial", &AdsetupMenu::RequestAdmobInterstial)
      .Method("ShowAdmobInterstial", &AdsetupMenu::ShowAdmobInterstial)
      .Method("InitializeIronSourceIds", &AdsetupMenu::InitializeIronSourceIds)
      .Method("ValidateIronSourceAd", &AdsetupMenu::ValidateIronSourceAd)
      .Method("LoadIronSource", &AdsetupMenu::LoadIronSource)
      .Method("ShowIronSource", &AdsetupMenu::ShowIronSource)
      .Method("ShowIronSourceRewardedVideo", &AdsetupMenu::ShowIronSourceRewardedVideo)
      .Method("ShowVideoNetAd", &AdsetupMenu::ShowVideoNetAd)
      .Method("ShowVideoNetRewardedAd", &AdsetupMenu::ShowVideoNetRewardedAd);
})
