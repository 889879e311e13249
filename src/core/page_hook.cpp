#include "core/page_hook.h"

#include <utility>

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
  // Copied so that a hook which disconnects or replaces itself does not free the running function.
  Handler handler = Slot();
  if (!handler) return false;
  handler(page, levelNumber);
  return true;
}
