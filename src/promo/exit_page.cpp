/*
 * Runs the buttons of a page that stops game time while it is enabled. Enabling sets the time
 * scale to 0 and disabling sets it to 1, so No resumes play merely by deactivating the object. The
 * two link buttons open an address first and then report the click.
 */
#include "promo/exit_page.h"

#include "adkit/ad_script.h"
#include "core/store_links.h"
#include "platform/engine/app.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/analytics.h"
#include "platform/services/url_opener.h"
#include "promo/promo_links.h"

void ExitPage::OnEnable() { eng::Time::SetTimeScale(0); }

// Closing always restores full speed, whatever the scale was before the page opened.
void ExitPage::OnDisable() { eng::Time::SetTimeScale(1); }

void ExitPage::Yes() { eng::App::Quit(); }

void ExitPage::No() { gameObject().SetActive(false); }

void ExitPage::RateUs() {
  // The kit is looked up at each click, so a run without one gets a warning.
  if (AdScript* kit = AdScript::_instance.Get()) kit->RateApp();
  else eng::Log::Warning("exit page: no ad kit in this run; rate does nothing");
}

void ExitPage::MoreGamesLink() {
  eng::Url::Open(StoreLinks::DeveloperPage(eng::App::Setting("developerPageQuery")));
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Fail,
                                   "MoreGamesClickedInExit" + eng::SceneManager::ActiveSceneName());
}

void ExitPage::ExitGameLink() {
  // Without a reader no link opens, yet the click is still reported, under a name ending in the
  // active scene's.
  if (VorlixXMLReader* r = promo::Reader("the exit advert link")) promo::OpenLink(r->ExitAdImageLink);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Fail, "ExitAdClicked" + eng::SceneManager::ActiveSceneName());
}

ENG_REGISTER_COMPONENT(ExitPage, [](eng::ClassBuilder<ExitPage>& c) {
  c.Method("Yes", &ExitPage::Yes)
      .Method("No", &ExitPage::No)
      .Method("RateUs", &ExitPage::RateUs)
      .Method("MoreGamesLink", &ExitPage::MoreGamesLink)
      .Method("ExitGameLink", &ExitPage::ExitGameLink);
})
