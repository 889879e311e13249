/*
 * Runs the screen shown after a finished level: on start it stores progress, then runs the page
 * hook and sends the analytics event, and finally fills in the result. All of these take the level
 * from the shared selection. The times and stars of the run come from the last run's record and
 * are used only if that record fits the level. The button handlers change scene or open store
 * pages.
 */
#include "gameplay/level_complete.h"

#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "core/store_links.h"
#include "gameplay/best_times.h"
#include "gameplay/level_run.h"
#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"

// With progress 3 stored, finishing level 3 stores 4; level 2 leaves it at 3, and level 5 also
// gives only 4, since the step is one whatever the level. Finishing level 3 again then changes
// nothing, because 3 is below 4.
int LevelComplete::RecordProgress(int levelNumber) {
  int progress = eng::Settings::GetInt(GameEnums::isLevelUnlocked);
  if (levelNumber < progress) return progress;
  eng::Settings::SetInt(GameEnums::isLevelUnlocked, progress + 1);
  eng::Log::Info(eng::Str("Level progress ", progress + 1, " after level ", levelNumber));
  return progress + 1;
}

void LevelComplete::Start() {
  eng::Log::Info("Level complete");
  int level = SharedSelection::LevelNumber();
  RecordProgress(level);
  PageHook::Run(PageHook::Page::levelComplete, level);
  eng::Analytics::CustomEvent("LevelComplete_MyEvent",
                              {{"LevelNumber", level}, {"CarUnlocked", SharedSelection::CarIndex()}});
  ShowResult(level);
}

void LevelComplete::ShowResult(int level) {
  const LevelRun::Result& run = LevelRun::Last();
  // Opened without a finished run of this level (a scene started by name): the stored
  // best is all there is to show.
  const bool ran = run.valid && run.finished && run.level == level;
  // Labels the scene leaves unset are skipped, so a layout may omit any of the three.
  auto set = [](const eng::Ref<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.Get()) t->text = value;
  };
  set(timeTxt, ran ? "TIME  " + BestTimes::FormatTime(run.seconds) : std::string("TIME  --"));
  set(parTxt, ran && run.parSeconds > 0 ? "PAR  " + BestTimes::FormatTime(run.parSeconds) : std::string());
  // Read apart from the run record, so a best time can show even when ran is false; zero or less
  // counts as no best time.
  const float best = BestTimes::BestSeconds(level);
  set(bestTxt, best > 0 ? "BEST  " + BestTimes::FormatTime(best) : std::string("BEST  --"));
  if (newBestMark) newBestMark->SetActive(ran && run.newBest);
  const int lit = ran ? run.stars : 0;
  // Both states are written, so marks left active in the scene are hidden too: with 2 stars,
  // elements 0 and 1 show and element 2 is hidden.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < lit);
}

void LevelComplete::NextBtnClicked() { eng::SceneManager::LoadScene("CarSelection"); }

void LevelComplete::RateBtnClicked() { eng::Url::Open(StoreLinks::AppDetailsFromSetting("ownPackageId")); }

void LevelComplete::RateYes() { eng::Url::Open(StoreLinks::AppDetailsFromSetting("ownPackageId")); }

void LevelComplete::RateClose() {}

void LevelComplete::ShareYes() {}

void LevelComplete::ShareBtnClose() {}

void LevelComplete::MoreGames() {
  eng::Url::Open(StoreLinks::DeveloperPage(eng::App::Setting("developerPageQuery")));
}

void LevelComplete::NewGameLink() {
  eng::Url::Open(StoreLinks::AppDetailsFromSetting("newGamePackageId"));
  eng::Analytics::ProgressionEvent(eng::ProgressionStatus::Start, "NewGameLinkClickedInLevelComplete1");
}

ENG_REGISTER_COMPONENT(LevelComplete, [](eng::ClassBuilder<LevelComplete>& c) {
  c.Field("timeTxt", &LevelComplete::timeTxt)
      .Field("parTxt", &LevelComplete::parTxt)
      .Field("bestTxt", &LevelComplete::bestTxt)
      .Field("newBestMark", &LevelComplete::newBestMark)
      .Field("stars", &LevelComplete::stars)
      .Method("NextBtnClicked", &LevelComplete::NextBtnClicked)
      .Method("RateBtnClicked", &LevelComplete::RateBtnClicked)
      .Method("RateYes", &LevelComplete::RateYes)
      .Method("RateClose", &LevelComplete::RateClose)
      .Method("ShareYes", &LevelComplete::ShareYes)
      .Method("ShareBtnClose", &LevelComplete::ShareBtnClose)
      .Method("MoreGames", &LevelComplete::MoreGames)
      .Method("NewGameLink", &LevelComplete::NewGameLink);
})
