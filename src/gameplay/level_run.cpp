/*
 * Times one run and keeps its outcome in a static result that the next scene can still read.
 * Update waits for the level, then advances the clock, measures the car's place on the track and
 * publishes both. Finish or Fail, whichever comes first, sets over_ and freezes the run.
 */
#include "gameplay/level_run.h"

#include <algorithm>

#include "core/shared_selection.h"
#include "gameplay/best_times.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_details.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"

namespace {

LevelRun::Result& LastResult() {
  static LevelRun::Result result;
  return result;
}

// Counts matching descendants at every depth; the root itself is not tested.
int CountTagged(const eng::Transform& root, std::string_view tag) {
  int n = 0;
  for (const eng::Transform* child : root.Children()) {
    if (child->gameObject().CompareTag(tag)) ++n;
    n += CountTagged(*child, tag);
  }
  return n;
}

}  // namespace

const LevelRun::Result& LevelRun::Last() { return LastResult(); }

void LevelRun::ResetLast() { LastResult() = Result{}; }

void LevelRun::Awake() {
  instance = this;
  // A new run: what an earlier scene left is no longer the last run's result.
  LastResult() = Result{};
}

// A level without a path still counts as found: the clock runs and the share stays 0 until a
// finish.
bool LevelRun::FindLevel() {
  LevelDetails* details = LevelDetails::Instance();
  if (!details) return false;
  found_ = true;
  level_ = SharedSelection::LevelNumber();
  parSeconds_ = details->parSeconds;
  savePointCount_ = CountTagged(details->gameObject().transform(), "SavePoint");
  if (!track_.Build(*details)) eng::Log::Warning("GameScene: the level has no path; progress is not shown");
  return true;
}

void LevelRun::Update() {
  if (!found_ && !FindLevel()) return;
  if (over_) return;
  seconds_ += eng::Time::DeltaTime();
  GameManager* manager = GameManager::_instance.Get();
  if (manager && manager->myPlayer) FollowCar(manager->myPlayer->transform().Position());
  Publish();
}

// The best share never drops: a car that reached 0.6 and drove back to 0.4 has 0.4 as current and
// 0.6 as best.
void LevelRun::FollowCar(const glm::vec3& carPosition) {
  if (track_.IsEmpty()) return;
  currentShare_ = track_.Share(carPosition);
  bestShare_ = std::max(bestShare_, currentShare_);
}

// Runs every frame, so the result is current even if the scene closes without Finish or Fail.
void LevelRun::Publish() {
  Result& r = LastResult();
  r.valid = true;
  r.level = level_;
  r.seconds = seconds_;
  r.progressShare = bestShare_;
  r.parSeconds = parSeconds_;
}

void LevelRun::Finish() {
  if (over_) return;
  // The finish may come before any Update has found the level, and Submit needs its number and par
  // time.
  if (!found_) FindLevel();
  over_ = true;
  currentShare_ = bestShare_ = 1.0f;
  Publish();
  Result& r = LastResult();
  r.finished = true;
  BestTimes::Outcome outcome = BestTimes::Submit(level_, seconds_, parSeconds_);
  r.bestSeconds = outcome.bestSeconds;
  r.newBest = outcome.newBest;
  r.stars = outcome.stars;
  eng::Log::Info(eng::Str("level run: level ", level_, " finished in ", BestTimes::FormatTime(seconds_), ", ",
                          r.stars, " stars", r.newBest ? ", a new best" : ""));
}

// Publishes the furthest share reached, not where the car ended up; finished stays false.
void LevelRun::Fail() {
  if (over_) return;
  over_ = true;
  Publish();
  eng::Log::Info(eng::Str("level run: level ", level_, " failed at ", static_cast<int>(bestShare_ * 100 + 0.5f),
                          "% of the way"));
}

ENG_REGISTER_COMPONENT(LevelRun, [](eng::ClassBuilder<LevelRun>&) {})
