/*
 * Shows how far a failed run got and offers the ways on from there. The share comes from the last
 * run's record, which must be an unfinished run of the selected level. The buttons then lead to
 * the menu or to another try.
 */
#include "gameplay/level_fail.h"

#include <algorithm>

#include "adkit/page_hook.h"
#include "core/shared_selection.h"
#include "gameplay/level_run.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"

void LevelFail::Start() {
  const int level = SharedSelection::LevelNumber();
  PageHook::Run(PageHook::Page::levelFail, level);
  const LevelRun::Result& run = LevelRun::Last();
  const bool ran = run.valid && !run.finished && run.level == level;
  const float share = ran ? std::clamp(run.progressShare, 0.0f, 1.0f) : 0.0f;
  // Adding 0.5 before the cast rounds to the nearest whole per cent: a share of 0.376 gives 38.
  // Without a matching run the text is emptied and the bar stands at zero.
  if (eng::Text* text = progressTxt.Get())
    text->text = ran ? eng::Str(static_cast<int>(share * 100 + 0.5f), "% OF THE WAY") : std::string();
  if (eng::RectTransform* fill = progressFill.Get()) fill->anchorMax.x = share;
}

void LevelFail::HomeBtnClicked() { eng::SceneManager::LoadScene("MenuScene"); }

void LevelFail::RetryBtnClicked() {
  eng::SceneManager::LoadScene("LevelSelection");
  // A build without per-level scenes refuses the second request and stays with the first.
  int level = SharedSelection::LevelNumber();
  // Only numbers 1 to 10 make a scene name here, such as Level7; any other leaves just the
  // LevelSelection request.
  if (level >= 1 && level <= 10) eng::SceneManager::LoadScene(eng::Str("Level", level));
}

void LevelFail::LoadGame(std::string levelName) { eng::SceneManager::LoadScene(levelName); }

ENG_REGISTER_COMPONENT(LevelFail, [](eng::ClassBuilder<LevelFail>& c) {
  c.Field("progressTxt", &LevelFail::progressTxt)
      .Field("progressFill", &LevelFail::progressFill)
      .Method("HomeBtnClicked", &LevelFail::HomeBtnClicked)
      .Method("RetryBtnClicked", &LevelFail::RetryBtnClicked)
      .Method("LoadGame", &LevelFail::LoadGame);
})
