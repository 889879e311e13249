/*
 * Watches one settings key and shows a timed notice when it reaches the unlocked value. The end
 * time is also kept outside the component, so a new instance after a scene reload can show the
 * remainder.
 */
#include "frontend/unlock_notice.h"

#include "platform/audio/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/services/settings.h"

namespace {
// The key whose notice was still running when its screen reloaded, and until when (unscaled).
struct Pending {
  std::string key;
  double untilSeconds = 0;
};
Pending& Carried() {
  static Pending p;
  return p;
}
}  // namespace

void UnlockNotice::Start() {
  // A key already unlocked at start keeps Update silent, so the sound marks only a change seen
  // live.
  unlocked_ = eng::Settings::GetInt(key) == unlockedValue;
  if (eng::GameObject* n = notice.Get()) n->SetActive(false);
  Pending& p = Carried();
  const double now = eng::Time::UnscaledTimeSeconds();
  // A 3 second notice interrupted after 1 second runs for the remaining 2.
  if (p.key == key && p.untilSeconds > now) Show(static_cast<float>(p.untilSeconds - now));
  // Cleared even when unused, so a leftover cannot show on a later screen.
  p = {};
}

void UnlockNotice::Update() {
  if (unlocked_ || eng::Settings::GetInt(key) != unlockedValue) return;
  unlocked_ = true;
  eng::Audio::Play("unlock");
  Show(showSeconds);
  Carried() = {key, eng::Time::UnscaledTimeSeconds() + showSeconds};
}

void UnlockNotice::Show(float seconds) {
  if (eng::GameObject* n = notice.Get()) n->SetActive(true);
  // An earlier pending hide would otherwise cut this notice short.
  CancelCalls("HideNotice");
  ScheduleCall("HideNotice", seconds);
}

void UnlockNotice::HideNotice() {
  if (eng::GameObject* n = notice.Get()) n->SetActive(false);
}

ENG_REGISTER_COMPONENT(UnlockNotice, [](eng::ClassBuilder<UnlockNotice>& c) {
  c.Field("key", &UnlockNotice::key)
      .Field("unlockedValue", &UnlockNotice::unlockedValue)
      .Field("notice", &UnlockNotice::notice)
      .Field("showSeconds", &UnlockNotice::showSeconds)
      .Method("HideNotice", &UnlockNotice::HideNotice);
})
