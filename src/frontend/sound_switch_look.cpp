/*
 * Derives on or off from the sprite the settings page currently shows and places the knob and
 * label to match. It keeps no state, so it cannot drift from the page.
 */
#include "frontend/sound_switch_look.h"

#include "frontend/settngs_page.h"
#include "platform/engine/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

bool SoundSwitchLook::ShowsOn() const {
  const SettngsPage* p = page.Get();
  const eng::Image* image = p ? p->soundBtn.Get() : nullptr;
  // The middle test matters when both sprites are empty: they would compare equal and read as on.
  return image && image->sprite && image->sprite == p->soundOn;
}

void SoundSwitchLook::LateUpdate() {
  const bool on = ShowsOn();
  if (eng::RectTransform* k = knob.Get()) k->anchoredPosition.x = on ? knobTravel : -knobTravel;
  if (eng::Text* t = stateText.Get()) {
    t->text = on ? "ON" : "OFF";
    // With a travel of 56 the label sits at -25.2 while the knob is at +56.
    if (auto* r = t->gameObject().GetComponent<eng::RectTransform>()) r->anchoredPosition.x = on ? -knobTravel * 0.45f : knobTravel * 0.45f;
  }
}

ENG_REGISTER_COMPONENT(SoundSwitchLook, [](eng::ClassBuilder<SoundSwitchLook>& c) {
  c.Field("page", &SoundSwitchLook::page)
      .Field("knob", &SoundSwitchLook::knob)
      .Field("stateText", &SoundSwitchLook::stateText)
      .Field("knobTravel", &SoundSwitchLook::knobTravel);
})
