/*
 * Opens the configured link when the popup's image is clicked, reports the click and hides the
 * popup. Without a configuration reader the link is skipped, but the report and the closing still
 * happen.
 */
#include "promo/menu_ad_handler.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/services/analytics.h"
#include "promo/promo_links.h"

void MenuAdHandler::MenuAdImageClick() {
  if (VorlixXMLReader* r = promo::Reader("the menu advert link")) promo::OpenLink(r->MenuAdImageLink);
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "MenuAdClicked");
  CloseMenuAd();
}

void MenuAdHandler::CloseMenuAd() { gameObject().SetActive(false); }

ENG_REGISTER_COMPONENT(MenuAdHandler, [](eng::ClassBuilder<MenuAdHandler>& c) {
  c.Method("MenuAdImageClick", &MenuAdHandler::MenuAdImageClick).Method("CloseMenuAd", &MenuAdHandler::CloseMenuAd);
})
