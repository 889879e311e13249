#include "gameplay/page_hook.h"

#include <utility>

#include "adkit/ad_script.h"

// The screens name pages through PageHook so they need not include the kit; the numbers
// must stay those of the kit's own enumeration.
static_assert(PageHook::kMenu == int(AdScript::myPage::menu) && PageHook::kUpgrade == int(AdScript::myPage::upgrade) &&
              PageHook::kLevelSelection == int(AdScript::myPage::levelSelection) &&
              PageHook::kInGame == int(AdScript::myPage::inGame) &&
              PageHook::kLevelComplete == int(AdScript::myPage::levelComplete) &&
              PageHook::kLevelFail == int(AdScript::myPage::levelFail) &&
              PageHook::kPrelevelFail == int(AdScript::myPage::PrelevelFail));

namespace {
PageHook::Handler& Slot() {
  static PageHook::Handler handler;
  return handler;
}
}  // namespace

void PageHook::Connect(Handler handler) { Slot() = std::move(handler); }

void PageHook::Disconnect() { Slot() = nullptr; }

bool PageHook::IsConnected() { return static_cast<bool>(Slot()); }

bool PageHook::Run(int page, int levelNumber) {
  // Copied so that a stand-in which disconnects itself does not free the running function.
  if (Handler handler = Slot()) {
    handler(page, levelNumber);
    return true;
  }
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) return false;
  kit->RunActions(static_cast<AdScript::myPage>(page), levelNumber);
  return true;
}
