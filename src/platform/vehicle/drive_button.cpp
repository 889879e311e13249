/*
 * Turns a press on an on-screen control into a held key in the engine's Input, so the car reads it
 * like any other device. The press looks up the key and sets it; the release clears the stored
 * key_ without a new lookup.
 */
#include "platform/vehicle/drive_button.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace eng {

void DriveButton::Awake() { ResolveKey(); }

// The action may be set after the control woke (code building a layout), so it is read
// again at each press.
void DriveButton::ResolveKey() {
  static const std::pair<const char*, Key> kActions[] = {{"accelerate", Key::Accelerate},
                                                         {"brake", Key::Brake},
                                                         {"left", Key::SteerLeft},
                                                         {"right", Key::SteerRight},
                                                         {"handbrake", Key::Handbrake}};
  for (auto& [name, key] : kActions)
    if (action == name) {
      key_ = key;
      return;
    }
  // Remembering the action keeps repeated presses from logging the same warning again.
  if (warnedFor_ != action) Log::Warning("drive button '" + gameObject().Name() + "': unknown action '" + action + "'; it accelerates");
  warnedFor_ = action;
  key_ = Key::Accelerate;
}

void DriveButton::OnPointerDown(const PointerEventData&) {
  ResolveKey();
  held_ = true;
  Engine::Current().GetInput().SetKey(key_, true);
}

void DriveButton::OnPointerUp(const PointerEventData&) {
  // A release without a press must not clear a key that another device may be holding.
  if (!held_) return;
  held_ = false;
  Engine::Current().GetInput().SetKey(key_, false);
}

// A control disabled while pressed may get no pointer-up, which would leave its key down.
void DriveButton::OnDisable() { OnPointerUp({}); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::DriveButton, "DriveButton", [](eng::ClassBuilder<eng::DriveButton>& c) {
  c.Field("action", &eng::DriveButton::action);
})
