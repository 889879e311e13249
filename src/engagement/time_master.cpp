/*
 * Turns the wall clock into ticks of 100 nanoseconds counted from 0001-01-01, saves one such
 * instant as a decimal string and measures the time since. SaveDate packs UTC ticks together with
 * a kind mark. CheckDate unpacks them into local ticks and subtracts them from the current local
 * ticks. Awake sets the storage key, so it has to run before either of them.
 */
#include "engagement/time_master.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/engine/registry.h"
#include "platform/engine/wall_clock.h"
#include "platform/services/settings.h"

namespace {

constexpr uint64_t kKindMask = 3ull << 62;
constexpr uint64_t kTicksMask = (1ull << 62) - 1;
constexpr uint64_t kKindLocal = 2ull << 62;
constexpr int64_t kTwoTo62 = int64_t(1) << 62;

// C++ division truncates toward zero, while this rounds down, so instants before 1970 land in the
// right second: FloorDiv(-1, 10) is -1, where -1 / 10 is 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void TimeMaster::Awake() {
  instance = this;
  saveLocation = "LastSavedDate1";
}

int64_t TimeMaster::NowUtcTicks() {
  double s = eng::WallClock::NowUnixSeconds();
  return kUnixEpochTicks + static_cast<int64_t>(std::floor(s * kTicksPerSecond));
}

int64_t TimeMaster::UtcToLocalTicks(int64_t utcTicks) {
  // The offset is asked for at the instant being converted, not for now, because a zone's offset
  // can differ between summer and winter.
  int64_t unix = FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond);
  return utcTicks + eng::WallClock::LocalOffsetSeconds(unix) * kTicksPerSecond;
}

int64_t TimeMaster::PackLocal(int64_t utcTicks) {
  int64_t t = utcTicks;
  // A negative instant is stored as 2^62 plus its value to fit the 62 tick bits;
  // UnpackToLocalTicks takes 2^62 off again.
  if (t < 0) t += kTwoTo62;
  return static_cast<int64_t>((static_cast<uint64_t>(t) & kTicksMask) | kKindLocal);
}

std::optional<int64_t> TimeMaster::UnpackToLocalTicks(int64_t packed) {
  uint64_t bits = static_cast<uint64_t>(packed);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  uint64_t kind = bits & kKindMask;
  // Only a value marked local gets the zone shift. With other marks the low 62 bits are returned
  // as they stand, so a packed 1 gives tick 1.
  if (kind == kKindLocal) {
    // Values within a day of 2^62 can only be wrapped negatives, since kMaxTicks lies far below
    // that.
    if (ticks > kTwoTo62 - kTicksPerDay) ticks -= kTwoTo62;
    ticks = UtcToLocalTicks(ticks);
    if (ticks < 0) ticks += kTicksPerDay;
  }
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

std::string TimeMaster::FormatTicks(int64_t ticks) {
  // Civil date (proleptic Gregorian) from the day count.
  int64_t days = ticks / kTicksPerDay;
  int64_t rem = (ticks % kTicksPerDay) / kTicksPerSecond;
  // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
  // days. Day 0 gives z 306, era 0, yoe 0, doy 306 and mp 10, hence d 1 and m 1; the January
  // correction below then raises year 0 to 1, making 0001-01-01.
  int64_t z = (days - 719162) + 719468;  // days since 1970-01-01, moved to an era start
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", (long long)y, (long long)m,
                (long long)d, (long long)(rem / 3600), (long long)(rem / 60 % 60), (long long)(rem % 60));
  return buf;
}

void TimeMaster::SaveDate() {
  int64_t packed = PackLocal(NowUtcTicks());
  eng::Settings::SetString(saveLocation, std::to_string(packed));
  eng::Log::Info("Saved date: " + FormatTicks(UtcToLocalTicks(NowUtcTicks())) + " (" + std::to_string(packed) + ")");
}

float TimeMaster::CheckDate() {
  currentDate_ = UtcToLocalTicks(NowUtcTicks());
  std::string text = eng::Settings::GetString(saveLocation, "1");
  int64_t packed = 0;
  std::optional<int64_t> old;
  if (eng::ParseNumber(text, packed)) old = UnpackToLocalTicks(packed);
  if (!old) {
    // Only SaveDate writes this key; anything else there counts as no saved date.
    eng::Log::Warning("CheckDate: '" + saveLocation + "' holds no saved date ('" + text + "'); using the default");
    old = 1;
  }
  eng::Log::Info("Old date: " + FormatTicks(*old));
  int64_t diff = currentDate_ - *old;
  eng::Log::Info("Difference: " + std::to_string(diff) + " ticks");
  // The division is done in double before narrowing. A float holds whole seconds exactly up to
  // 16777216, about 194 days, and rounds beyond that. A clock set back past the saved time gives a
  // negative result.
  return static_cast<float>(static_cast<double>(diff) / kTicksPerSecond);
}

void TimeMaster::CheckDateAndLog() {
  float seconds = CheckDate();
  eng::Log::Info(eng::Str("Seconds since the saved date: ", seconds));
}

// The bound name CheckDate leads to CheckDateAndLog, not to the method that returns the seconds.
ENG_REGISTER_COMPONENT(TimeMaster, [](eng::ClassBuilder<TimeMaster>& c) {
  c.Field("saveLocation", &TimeMaster::saveLocation)
      .Method("SaveDate", &TimeMaster::SaveDate)
      .Method("CheckDate", &TimeMaster::CheckDateAndLog);
})
