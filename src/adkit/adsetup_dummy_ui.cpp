/*
 * Plays the game's screens by hand: each page button ends in OpenPage, which hides the other
 * pages, shows its own and passes the page with levelnum to the kit's RunActions. The rate button
 * goes straight to the kit instead. Pages still switch when no kit exists; only the kit call is
 * skipped.
 */
#include "adkit/adsetup_dummy_ui.h"

#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/ui/canvas.h"

namespace {

// Looked up afresh on each call and may return null, so callers must test the result.
AdScript* Kit() {
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) eng::Log::Warning("test pages: no ad kit in this run");
  return kit;
}

}  // namespace

void AdsetupDummyUI::CloseAllPages() {
  // A page added to the class must join this list, or it stays visible under the next one.
  for (const auto* page : {&menu, &upgrade, &levelselection, &ingame, &levelcomplete, &levelfail})
    eng::SetActive(*page, false);
  if (eng::Canvas* canvas = AdsCanvas.Get()) canvas->SetEnabled(false);
}

void AdsetupDummyUI::OpenPage(const eng::Ref<eng::GameObject>& page, AdScript::myPage hookPage) {
  // Closing comes first because it also hides the page about to open.
  CloseAllPages();
  eng::SetActive(page, true);
  if (AdScript* kit = Kit()) kit->RunActions(hookPage, levelnum);
}

void AdsetupDummyUI::OpenMenuPage() { OpenPage(menu, AdScript::myPage::menu); }

void AdsetupDummyUI::OpenUpgradePage() { OpenPage(upgrade, AdScript::myPage::upgrade); }

void AdsetupDummyUI::OpenLevelSelectionPage() {
  OpenPage(levelselection, AdScript::myPage::levelSelection);
}

void AdsetupDummyUI::OpenInGame() { OpenPage(ingame, AdScript::myPage::inGame); }

void AdsetupDummyUI::ShowLevelCompletePage() {
  // Nothing here lowers the count: after two completions, a fail or menu page reports 2.
  levelnum += 1;
  OpenPage(levelcomplete, AdScript::myPage::levelComplete);
}

void AdsetupDummyUI::ShowLevelFailPage() { OpenPage(levelfail, AdScript::myPage::levelFail); }

void AdsetupDummyUI::RateClicked() {
  if (AdScript* kit = Kit()) kit->ShowRatePopup();
}

// levelnum is not registered, so it starts from its initialiser, 0.
ENG_REGISTER_COMPONENT(AdsetupDummyUI, [](eng::ClassBuilder<AdsetupDummyUI>& c) {
  c.Field("AdsCanvas", &AdsetupDummyUI::AdsCanvas)
      .Field("menu", &AdsetupDummyUI::menu)
      .Field("upgrade", &AdsetupDummyUI::upgrade)
      .Field("levelselection", &AdsetupDummyUI::levelselection)
      .Field("ingame", &AdsetupDummyUI::ingame)
      .Field("levelcomplete", &AdsetupDummyUI::levelcomplete)
      .Field("levelfail", &AdsetupDummyUI::levelfail)
      .Method("CloseAllPages", &AdsetupDummyUI::CloseAllPages)
      .Method("OpenMenuPage", &AdsetupDummyUI::OpenMenuPage)
      .Method("OpenUpgradePage", &AdsetupDummyUI::OpenUpgradePage)
      .Method("OpenLevelSelectionPage", &AdsetupDummyUI::OpenLevelSelectionPage)
      .Method("OpenInGame", &AdsetupDummyUI::OpenInGame)
      .Method("ShowLevelCompletePage", &AdsetupDummyUI::ShowLevelCompletePage)
      .Method("ShowLevelFailPage", &AdsetupDummyUI::ShowLevelFailPage)
      .Method("RateClicked", &AdsetupDummyUI::RateClicked);
})
