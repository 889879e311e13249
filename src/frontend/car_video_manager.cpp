/*
 * Counts down the rewarded videos that unlock the cars. RequestRewardedVideo hands the ad kit a
 * callback, and each completed video lowers the stored counter and its text. When none are left, 5
 * is stored under isCarUnlocked and the scene is reloaded by a scheduled call. CameraHandler reads
 * the same setting, which is how the unlock reaches the showroom's buttons.
 */
#include "frontend/car_video_manager.h"

#include <string>

#include "adkit/ad_script.h"
#include "core/game_enums.h"
#include "frontend/scene_controls.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/settings.h"
#include "platform/ui/text.h"

void CarVideoManager::Start() {
  CheckAllUnlocks();
  eng::Log::Error(eng::Str("isCarUnlocked ", eng::Settings::GetInt(GameEnums::isCarUnlocked)));
}

void CarVideoManager::CheckAllUnlocks() {
  if (eng::Settings::GetInt(GameEnums::isCarUnlocked) == 5) {
    eng::SetActive(videoBtn, false);
    eng::SetActive(selectBtn, true);
  }
  // The text is refreshed whether or not the cars are unlocked, so it follows the stored counter.
  frontend::SetText(videoText, std::to_string(eng::Settings::GetInt(GameEnums::watchVideoCar)));
}

void CarVideoManager::WatchVideoBtn() {}

void CarVideoManager::RequestRewardedVideo() {
  AdScript* kit = AdScript::_instance.Get();
  if (!kit) {
    eng::Log::Warning("rewarded video: no ad kit in this run");
    return;
  }
  // The component is passed along with the callback because the lambda captures this and must not
  // run once the screen is gone.
  kit->ShowRewardedVideo(*this, [this] { WatchVideoSuccessCar(); });
}

void CarVideoManager::WatchVideoSuccessCar() {
  const int left = frontend::OneLess(eng::Settings::GetInt(GameEnums::watchVideoCar));
  count = left;
  eng::Settings::SetInt(GameEnums::watchVideoCar, left);
  frontend::SetText(videoText, std::to_string(left));
  eng::Log::Info(eng::Str("watchVideoCar ", eng::Settings::GetInt(GameEnums::watchVideoCar)));
  // While videos remain, only the counter and its text change; the unlock below runs at zero.
  if (left > 0) return;
  CheckAllUnlocks();
  // Stored before the reload, so a showroom left within the second still opens unlocked.
  eng::Settings::SetInt(GameEnums::isCarUnlocked, 5);
  // Hidden at once, so the control cannot be pressed again during the second before the reload.
  eng::SetActive(videoBtn, false);
  // The call is made by name, so UnlockAllCars has to stay bound below under the same spelling.
  ScheduleCall("UnlockAllCars", 1.0f);
}

// Loads the active scene again by its index, so its components start afresh and read the stored
// unlock.
void CarVideoManager::UnlockAllCars() { eng::SceneManager::LoadScene(eng::SceneManager::ActiveSceneIndex()); }

ENG_REGISTER_COMPONENT(CarVideoManager, [](eng::ClassBuilder<CarVideoManager>& c) {
  c.Field("videoBtn", &CarVideoManager::videoBtn)
      .Field("selectBtn", &CarVideoManager::selectBtn)
      .Field("videoText", &CarVideoManager::videoText)
      .Method("CheckAllUnlocks", &CarVideoManager::CheckAllUnlocks)
      .Method("WatchVideoBtn", &CarVideoManager::WatchVideoBtn)
      .Method("RequestRewardedVideo", &CarVideoManager::RequestRewardedVideo)
      .Method("WatchVideoSuccessCar", &CarVideoManager::WatchVideoSuccessCar)
      .Method("UnlockAllCars", &CarVideoManager::UnlockAllCars);
})
