#include "adkit/page_hook.h"

#include <utility>

#include "adkit/ad_script.h"

namespace {
PageHook::Handler& Slot() {
  static PageHook::Handler handler;
  return handler;
}
}  // namespace

void PageHook::Connect(Handler handler) { Slot() = std::move(handler); }

void PageHook::Disconnect() { Slot() = nullptr; }

bool PageHook::IsConnected() { return static_cast<bool>(Slot()); }

bool PageHook::Run(Page page, int levelNumber) {
  // Copied so that a stand-in which disconnects itself does not free the running function.
  if (Handler handler = Slot()) {
    handler(static_cast<int>(page), levelNumber);
    return true;
  }
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) return false;
  kit->RunActions(page, levelNumber);
  return true;
}
