/*
 * Hands the UI focus to one button, the set one or else the Button on this object: once when
 * enabled if takeWhenShown is set, and from Update when nothing pressable holds it.
 */
#include "frontend/default_focus.h"

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

eng::Button* DefaultFocus::Target() const {
  if (eng::Button* b = button.Get()) return b;
  return gameObject().GetComponent<eng::Button>();
}

void DefaultFocus::OnEnable() {
  eng::Button* target = Target();
  if (!takeWhenShown || !target) return;
  eng::UiSystem::Get().SetFocus(target);
}

void DefaultFocus::Update() {
  eng::UiSystem& ui = eng::UiSystem::Get();
  eng::Button* focused = ui.Focused();
  if (focused && focused->IsPressable()) return;
  eng::Button* target = Target();
  // If the target cannot be pressed either, the focus stays as it is and the next Update tries
  // again.
  if (target && target->IsPressable()) ui.SetFocus(target);
}

ENG_REGISTER_COMPONENT(DefaultFocus, [](eng::ClassBuilder<DefaultFocus>& c) {
  c.Field("button", &DefaultFocus::button).Field("takeWhenShown", &DefaultFocus::takeWhenShown);
})
