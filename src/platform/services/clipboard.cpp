/*
 * Keeps the last copied text in one process-wide state and passes each new text to the hook, if
 * one is set.
 */
#include "platform/services/clipboard.h"

namespace eng {
namespace {
struct ClipboardState {
  Clipboard::Hook hook;
  std::string text;
};
ClipboardState& State() {
  static ClipboardState s;
  return s;
}
}  // namespace

void Clipboard::SetHook(Hook hook) { State().hook = std::move(hook); }

void Clipboard::SetText(std::string_view text) {
  ClipboardState& s = State();
  // Stored first, so Text() is already current inside the hook.
  s.text = std::string(text);
  if (s.hook) s.hook(s.text);
}

const std::string& Clipboard::Text() { return State().text; }

}  // namespace eng
