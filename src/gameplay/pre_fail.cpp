/*
 * Runs the page that offers a respawn or the way out. The count of resets is static, so it carries
 * over from one level scene to the next. A reset is spent only when a manager is there to respawn
 * the car.
 */
#include "gameplay/pre_fail.h"

#include <string>

#include "adkit/page_hook.h"
#include "core/shared_selection.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_run.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"

void PreFail::OnEnable() {
  if (resetCountTxt) resetCountTxt->text = std::to_string(resetCount);
  PageHook::Run(PageHook::Page::PrelevelFail, SharedSelection::LevelNumber());
}

void PreFail::ResetBtnClick() {
  // With none left the button does nothing and the page stays as it is.
  if (resetCount <= 0) {
    resetCount = 0;
    return;
  }
  GameManager* manager = GameManager::_instance.Get();
  if (!manager) {
    // Nothing to respawn: keep the reset for a page that can use it.
    eng::Log::Error("PreFail: no level running; the reset is not used");
    return;
  }
  --resetCount;
  manager->RespawnPlayerToSavePoint();
}

void PreFail::ExitClick() {
  resetCount = 2;
  // Ends the run before the scene is requested, so the result holds the final time and share.
  if (LevelRun* run = LevelRun::instance.Get()) run->Fail();
  eng::SceneManager::LoadScene("LevelFail");
}

ENG_REGISTER_COMPONENT(PreFail, [](eng::ClassBuilder<PreFail>& c) {
  c.Field("resetCountTxt", &PreFail::resetCountTxt)
      .Method("ResetBtnClick", &PreFail::ResetBtnClick)
      .Method("ExitClick", &PreFail::ExitClick);
})
