#pragma once
// Each level's best time and stars in the settings store: "bestTimeLevelN" (float seconds,
// only ever lowered) and "bestStarsLevelN" (int 1..3, only ever raised), N = 1..10.

#include <string>

class BestTimes {
 public:
  static constexpr int kLevels = 10;

  static std::string TimeKey(int level);   ///< "bestTimeLevel4"
  static std::string StarsKey(int level);  ///< "bestStarsLevel4"

  /// 3 within par, 2 within 1.5 times par, 1 otherwise; a level without par gives 1.
  static int StarsFor(float seconds, float parSeconds);

  struct Outcome {
    float bestSeconds = 0;  ///< the stored best after this run
    bool newBest = false;   ///< this run set it (also the first finish of the level)
    int stars = 0;          ///< this run's stars
    int bestStars = 0;      ///< the stored stars after this run
  };
  /// Records a finish; a level outside 1..10 or a time that is not a positive number
  /// stores nothing (logged) and reports the run as it was.
  static Outcome Submit(int level, float seconds, float parSeconds);

  /// The stored best in seconds, or a negative number when the level has none (also a
  /// stored value that is not a positive time).
  static float BestSeconds(int level);
  /// The stored stars 1..3, or 0 when the level has none.
  static int BestStars(int level);

  /// "0:42.37": minutes, seconds and hundredths.
  static std::string FormatTime(float seconds);
};
