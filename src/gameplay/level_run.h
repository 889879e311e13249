#pragma once
// One run of the level scene: the clock, the share of the way made, the save points
// passed, and how the run ended. The last run's result outlives the scene, so that the
// outcome screens can show it.

#include "gameplay/track_progress.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class LevelRun : public eng::Component {
 public:
  /// The running level scene's run; reads null once that scene has closed.
  static inline eng::Ref<LevelRun> instance;

  struct Result {
    bool valid = false;       ///< a level scene ran in this process
    int level = 0;
    bool finished = false;    ///< reached the finish (false: still running or failed)
    float seconds = 0;        ///< scaled game time from the start to the finish (or so far)
    float progressShare = 0;  ///< furthest share of the way to the finish, 0..1
    float parSeconds = 0;
    float bestSeconds = -1;   ///< stored best after a finish; negative: none
    bool newBest = false;
    int stars = 0;            ///< of a finish, 1..3
  };
  /// The result of the level scene that ran last (kept after it closed).
  static const Result& Last();
  /// Forgets it (a fresh process; tests).
  static void ResetLast();

  void Awake() override;
  void Update() override;

  /// The car reached the finish: stops the clock and records the best time and stars.
  void Finish();
  /// The car fell with no way back: stops the clock, the run ends failed.
  void Fail();
  void SavePointPassed() { ++savePointsPassed_; }

  bool IsOver() const { return over_; }
  float ElapsedSeconds() const { return seconds_; }
  /// Share of the way to the finish where the car is now, 0..1.
  float CurrentShare() const { return currentShare_; }
  int SavePointsPassed() const { return savePointsPassed_; }
  /// Save points the level holds (0 until the level has been found).
  int SavePointCount() const { return savePointCount_; }
  /// The level's path, empty until the level has been found.
  const TrackProgress& Track() const { return track_; }

 private:
  bool FindLevel();
  void FollowCar(const glm::vec3& carPosition);
  void Publish();

  TrackProgress track_;
  bool found_ = false;
  bool over_ = false;
  int level_ = 0;
  float seconds_ = 0;
  float currentShare_ = 0;
  float bestShare_ = 0;
  float parSeconds_ = 0;
  int savePointsPassed_ = 0;
  int savePointCount_ = 0;
};
