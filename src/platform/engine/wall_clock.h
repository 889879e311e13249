#pragma once
// The calendar clock, for the few features that need the real date (the saved-date keeper).
// Game timing never reads it: that is eng::Time. Tests replace it.

#include <cstdint>
#include <functional>

namespace eng {

class WallClock {
 public:
  /// Seconds since 1970-01-01 00:00 UTC, with fractions.
  static double NowUnixSeconds();
  /// The local zone's offset from UTC in seconds at the given instant (daylight saving included).
  static int64_t LocalOffsetSeconds(int64_t unixSeconds);

  /// Replaces the clock and the zone (tests); pass empty functions to restore the system's.
  static void Override(std::function<double()> now, std::function<int64_t(int64_t)> offset);
};

}  // namespace eng
