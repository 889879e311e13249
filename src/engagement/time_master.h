#pragma once
// The date keeper: stores the current local time in the settings store as a packed 64-bit
// date and tells how many seconds have passed since.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class TimeMaster : public eng::Component {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  /// The last tick of 9999-12-31.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  /// The one created last; null once it is gone.
  static inline eng::Ref<TimeMaster> instance;
  std::string saveLocation;

  void Awake() override;
  /// Stores the current local time under saveLocation.
  void SaveDate();
  /// Seconds since the saved time (since 0001-01-01 when none was saved).
  float CheckDate();
  /// CheckDate for bound controls, which call methods without a result.
  void CheckDateAndLog();

  // The packed form: kind in bits 63..62 (local = 10), UTC ticks below.
  /// Packs a UTC instant (ticks since 0001-01-01) as a local date.
  static int64_t PackLocal(int64_t utcTicks);
  /// Unpacks into local ticks (kind ignored); nullopt outside years 1..9999.
  static std::optional<int64_t> UnpackToLocalTicks(int64_t packed);
  static int64_t NowUtcTicks();
  static int64_t UtcToLocalTicks(int64_t utcTicks);
  static std::string FormatTicks(int64_t ticks);

 private:
  int64_t currentDate_ = 0;  // local ticks of the last CheckDate
};
