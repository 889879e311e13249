/*
 * Counts rewarded videos down in the settings store and opens all levels when the count runs out.
 * A press goes to the ad kit together with a callback, and that callback lowers the count. At zero
 * the progress becomes 10 and the scene is reloaded a second later, so the screen is built again
 * from the stored value.
 */
#include "frontend/level_video_manager.h"

#include <string>

#include "adkit/ad_script.h"
#include "core/game_enums.h"
#include "frontend/scene_controls.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/settings.h"
#include "platform/ui/text.h"

void LevelVideoManager::Start() {
  _instance = this;
  CheckAllUnlocks();
}

void LevelVideoManager::CheckAllUnlocks() {
  // This only hides the button; nothing here shows it again, so the scene must start with it
  // active.
  if (eng::Settings::GetInt(GameEnums::isLevelUnlocked) == 10) eng::SetActive(videoBtn, false);
  frontend::SetText(videoText, std::to_string(eng::Settings::GetInt(GameEnums::watchVideoLS)));
}

void LevelVideoManager::WatchVideoBtn() {}

void LevelVideoManager::RequestRewardedVideo() {
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) {
    eng::Log::Warning("rewarded video: no ad kit in this run");
    return;
  }
  // The count is lowered by the callback; this method itself stores nothing.
  kit->ShowRewardedVideo(*this, [this] { WatchVideoSuccessLevels(); });
}

void LevelVideoManager::WatchVideoSuccessLevels() {
  const int left = frontend::OneLess(eng::Settings::GetInt(GameEnums::watchVideoLS));
  count = left;
  eng::Settings::SetInt(GameEnums::watchVideoLS, left);
  frontend::SetText(videoText, std::to_string(count));
  eng::Log::Info(eng::Str("watch::", eng::Settings::GetInt(GameEnums::watchVideoLS)));
  // A stored 2 becomes 1 and stops here; a stored 1 becomes 0 and goes on to the unlock, as does a
  // count already at or below zero.
  if (count > 0) return;
  // Stored before the reload is scheduled, so the progress is kept even if the screen is left
  // within that second.
  eng::Settings::SetInt(GameEnums::isLevelUnlocked, 10);
  eng::SetActive(videoBtn, false);
  // The string must match the method's registered name below.
  ScheduleCall("UnlockAllLevels", 1.0f);
}

// Unlocks nothing itself; it only reopens the current scene, which then reads the progress already
// stored.
void LevelVideoManager::UnlockAllLevels() {
  eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneIndex());
}

ENG_REGISTER_COMPONENT(LevelVideoManager, [](eng::ClassBuilder<LevelVideoManager>& c) {
  c.Field("videoBtn", &LevelVideoManager::videoBtn)
      .Field("videoText", &LevelVideoManager::videoText)
      .Method("CheckAllUnlocks", &LevelVideoManager::CheckAllUnlocks)
      .Method("WatchVideoBtn", &LevelVideoManager::WatchVideoBtn)
      .Method("RequestRewardedVideo", &LevelVideoManager::RequestRewardedVideo)
      .Method("WatchVideoSuccessLevels", &LevelVideoManager::WatchVideoSuccessLevels)
      .Method("UnlockAllLevels", &LevelVideoManager::UnlockAllLevels);
})
