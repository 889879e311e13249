/*
 * Rates a finished run against the par and keeps the best time and stars per level in the settings
 * store. Submit reads the old records through the same checked getters the screens can use, so a
 * damaged value counts as no record and the next valid run replaces it. Time and stars are
 * compared and written separately.
 */
#include "gameplay/best_times.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/services/settings.h"

namespace {

bool IsLevel(int level) { return level >= 1 && level <= BestTimes::kLevels; }

bool IsTime(float seconds) { return std::isfinite(seconds) && seconds > 0; }

}  // namespace

std::string BestTimes::TimeKey(int level) { return "bestTimeLevel" + std::to_string(level); }

std::string BestTimes::StarsKey(int level) { return "bestStarsLevel" + std::to_string(level); }

int BestTimes::StarsFor(float seconds, float parSeconds) {
  if (!IsTime(parSeconds) || !IsTime(seconds)) return 1;
  if (seconds <= parSeconds) return 3;
  // With a par of 40, a run of 40 earns 3 stars, one of 60 earns 2 and anything slower 1.
  if (seconds <= parSeconds * 1.5f) return 2;
  return 1;
}

float BestTimes::BestSeconds(int level) {
  if (!IsLevel(level) || !eng::Settings::HasKey(TimeKey(level))) return -1;
  float stored = eng::Settings::GetFloat(TimeKey(level), -1);
  return IsTime(stored) ? stored : -1;
}

int BestTimes::BestStars(int level) {
  if (!IsLevel(level)) return 0;
  int stored = eng::Settings::GetInt(StarsKey(level), 0);
  return stored >= 1 && stored <= 3 ? stored : 0;
}

BestTimes::Outcome BestTimes::Submit(int level, float seconds, float parSeconds) {
  Outcome out;
  out.stars = StarsFor(seconds, parSeconds);
  if (!IsLevel(level) || !IsTime(seconds)) {
    eng::Log::Warning(eng::Str("best times: level ", level, " in ", seconds, " s is not recorded"));
    out.bestSeconds = seconds;
    out.bestStars = out.stars;
    return out;
  }
  float best = BestSeconds(level);
  // A negative best means no record yet; equalling the old time is not a new best.
  out.newBest = best < 0 || seconds < best;
  if (out.newBest) {
    eng::Settings::SetFloat(TimeKey(level), seconds);
    best = seconds;
  }
  out.bestSeconds = best;
  out.bestStars = BestStars(level);
  // Tested apart from the time, so a slower run can still raise the stars, for instance when none
  // are stored or the par was loosened.
  if (out.stars > out.bestStars) {
    eng::Settings::SetInt(StarsKey(level), out.stars);
    out.bestStars = out.stars;
  }
  return out;
}

std::string BestTimes::FormatTime(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Rounded once, before splitting, so that 59.996 becomes 6000 hundredths and prints 1:00.00.
  long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld.%02ld", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
  return buf;
}
