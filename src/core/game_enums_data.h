#pragma once
// Key names of the ad kit's flags, the kit's run counters, and the two rate/share flags
// read and written straight through the settings store.

#include <string>

#include "core/stored_int_key.h"

/// Used only through its static members; the two counters are not persisted.
struct GameEnumsData {
  static inline const std::string isLevelUnlocked_GED = "isLevelUnlocked";  ///< second name of the progress key
  static inline const std::string RateSharePopupIndex = "RateSharePopupIndex";  ///< declared key, unused
  static inline const std::string isFbLike = "isFbLike";        ///< key: gift popup's like flag ("true"/"false")
  static inline const std::string isShare = "isShare";          ///< key: gift popup's share flag
  static inline const std::string isSubscribe = "isSubscribe";  ///< key: gift popup's subscribe flag
  /// Level starts in this run until the ad networks were initialised once.
  static inline int showAdFromIndex = 0;
  /// Position 0, 1 or 2 in the configured interstitial order.
  static inline int adsOrder = 0;
  /// 1 once the kit's rate action sent the player to the store page (key "ratedone").
  static inline StoredIntKey isRadeDone{"ratedone"};
  /// 1 once the kit's share action ran (key "sharedone").
  static inline StoredIntKey isShareDone{"sharedone"};
};
