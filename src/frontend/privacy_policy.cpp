/*
 * Closes the notice in one of two ways, and only CloseMe writes the stored flag; CloseApp leaves
 * it as it was.
 */
#include "frontend/privacy_policy.h"

#include "platform/engine/app.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/services/analytics.h"
#include "platform/services/settings.h"

namespace {
// The name under which the flag is stored: with a different string, a notice already closed would
// count as never closed.
constexpr const char* kFirstTimeKey = "firstTime";
}

int PrivacyPolicy::firstTime() { return eng::Settings::GetInt(kFirstTimeKey, 0); }

void PrivacyPolicy::setFirstTime(int value) { eng::Settings::SetInt(kFirstTimeKey, value); }

void PrivacyPolicy::CloseMe() {
  gameObject().SetActive(false);
  setFirstTime(1);
}

void PrivacyPolicy::CloseApp() {
  // Quitting ends the loop only after this frame, so the event still goes out.
  eng::App::Quit();
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "PrivacyPolicy", "Closed", 0);
}

ENG_REGISTER_COMPONENT(PrivacyPolicy, [](eng::ClassBuilder<PrivacyPolicy>& c) {
  c.Method("CloseMe", &PrivacyPolicy::CloseMe).Method("CloseApp", &PrivacyPolicy::CloseApp);
})
