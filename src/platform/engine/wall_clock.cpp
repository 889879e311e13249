/*
 * Reads the calendar time and zone offset from the system, unless a replacement is installed,
 * which both queries look for first.
 */
#include "platform/engine/wall_clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {

// The function-local static is built on first use, so static initialisation order does not matter.
std::function<double()>& NowOverride() {
  static std::function<double()> f;
  return f;
}
std::function<int64_t(int64_t)>& OffsetOverride() {
  static std::function<int64_t(int64_t)> f;
  return f;
}

}  // namespace

double WallClock::NowUnixSeconds() {
  if (NowOverride()) return NowOverride()();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::LocalOffsetSeconds(int64_t unixSeconds) {
  if (OffsetOverride()) return OffsetOverride()(unixSeconds);
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // An instant that cannot be converted counts as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

void WallClock::Override(std::function<double()> now, std::function<int64_t(int64_t)> offset) {
  NowOverride() = std::move(now);
  OffsetOverride() = std::move(offset);
}

}  // namespace eng
