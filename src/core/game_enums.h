#pragma once
// Key names of the game's persistent progress and the chosen car and level numbers.

#include <string>

/// Used only through its static members; nothing here is persisted by itself.
struct GameEnums {
  static inline const std::string isLevelUnlocked = "isLevelUnlocked";  ///< key: level progress
  static inline const std::string isCarUnlocked = "isCarUnlocked";      ///< key: 5 opens every car
  /// Chosen car, counted from 1; 0 until the showroom (or the runner) sets it.
  static inline int iselectedCar = 0;
  /// Chosen level, counted from 1; 0 until a level button (or the runner) sets it.
  static inline int iselectedLevel = 0;
  static inline const std::string watchVideoLS = "watchVideoLS";    ///< key: level videos still to watch
  static inline const std::string watchVideoCar = "watchVideoCar";  ///< key: car videos still to watch
  static inline const std::string videoBtnClickCount = "videoBtnClickCount";  ///< key written at first run
  static inline const std::string videoCount1 = "videoCount1";      ///< declared key, unused
  static inline const std::string WatchVideoBtn = "watchvideobtn";  ///< declared key, unused
};
