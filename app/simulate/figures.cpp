/*
 * Condenses simulated session records into one Figures per configuration, then turns several
 * Figures into table rows of text. ComputeFigures passes each record that ended well to
 * CountSession, which adds to the one Figures they share, and only afterwards picks the typical
 * session, because that needs medians over the whole set. TableRows reads finished Figures and
 * writes one value per configuration in the order given, so callers can match values to
 * configurations by position.
 */
#include "simulate/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

// The comparison is inclusive and looks both before and after the prompt. The row label in
// TableRows spells out "2 s" itself, so change the two together.
constexpr double kNearPromptSeconds = 2;
// The comparison is strict: two interruptions exactly 10 s apart are not counted. The row label
// repeats this number too.
constexpr double kCloseInterruptionSeconds = 10;

std::string Fixed(double v, int decimals) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

// 1 of 4 gives "25% (1)"; a zero whole gives "-" instead of dividing by it.
std::string Share(int part, int whole) {
  if (whole <= 0) return "-";
  return Fixed(100.0 * part / whole, 0) + "% (" + std::to_string(part) + ")";
}

std::string PerSession(int count, int sessions) { return sessions > 0 ? Fixed(double(count) / sessions, 2) : "-"; }

// The map keeps levels ascending, giving text such as "1: 2, 3: 1". Level 0 stands for prompts
// seen before any completed level.
std::string AfterLevels(const std::map<int, int>& byLevel) {
  if (byLevel.empty()) return "-";
  std::string out;
  for (const auto& [level, count] : byLevel)
    out += (out.empty() ? "" : ", ") + std::to_string(level) + ": " + std::to_string(count);
  return out;
}

// Sorts the sightings into three time lists in one pass, then derives gaps, level ends and worst
// moments from those lists. The lists are local, so no gap or near pair ever spans two sessions.
void CountSession(const SessionRecord& s, Figures& f) {
  std::vector<double> interstitials, prompts, interruptions;
  for (const Sighting& x : s.seen) {
    const std::string source = InterstitialSource(x.what);
    if (!source.empty()) {
      interstitials.push_back(x.t);
      ++f.bySource[source];
    }
    if (IsPrompt(x.what)) prompts.push_back(x.t);
    if (IsInterruption(x.what)) interruptions.push_back(x.t);
    if (x.what == "menu advert") ++f.menuAdverts;
    if (x.what == "gift popup") ++f.giftPopups;
    if (x.what.find("rewarded video") != std::string::npos) ++f.rewardedVideos;
    if (IsPrompt(x.what)) {
      // The prompt follows the completed level before it.
      int level = 0;
      // No break here: the last completed end at or before the prompt wins. With level 1 completed
      // at 30 s and level 2 failed at 50 s, a prompt at 52 s is booked under level 1.
      for (const LevelEnd& e : s.levelEnds)
        if (e.t <= x.t && e.completed) level = e.level;
      // Whatever else IsPrompt accepts is booked as a share prompt.
      const bool rate = x.what == "rate prompt";
      ++(rate ? f.ratePrompts : f.sharePrompts);
      ++(rate ? f.rateAfterLevel : f.shareAfterLevel)[level];
      (rate ? f.rateSeconds : f.shareSeconds).push_back(x.t);
    }
  }
  f.interstitials += static_cast<int>(interstitials.size());
  f.interstitialsPerSession.push_back(static_cast<int>(interstitials.size()));
  // Starting at 1 means a session with no interstitial or just one adds no gap.
  for (size_t i = 1; i < interstitials.size(); ++i) f.gapsSeconds.push_back(interstitials[i] - interstitials[i - 1]);

  for (const LevelEnd& e : s.levelEnds) {
    ++f.levelEnds;
    // The window runs from the level end to the next level start, or to the session's end after
    // the last level. The loop takes the first later start, so it relies on levelStarts being in
    // time order. For an end at 40 s and a start at 55 s, an interstitial at 47 s counts and one
    // at 60 s does not.
    double until = s.endSeconds;
    for (double start : s.levelStarts)
      if (start > e.t) {
        until = start;
        break;
      }
    if (std::any_of(interstitials.begin(), interstitials.end(), [&](double t) { return t > e.t && t <= until; }))
      ++f.levelEndsFollowed;
  }

  // Counts interstitials, not pairs: one with prompts on both sides adds one.
  int near = 0;
  for (double t : interstitials)
    if (std::any_of(prompts.begin(), prompts.end(), [&](double p) { return std::abs(p - t) <= kNearPromptSeconds; }))
      ++near;
  f.interstitialsNearPrompt += near;
  f.sessionsNearPrompt += near > 0;
  // Only neighbours are compared, so the times must be in order. Interruptions at 0, 4 and 9 s
  // count as two close pairs.
  std::sort(interruptions.begin(), interruptions.end());
  int close = 0;
  for (size_t i = 1; i < interruptions.size(); ++i) close += interruptions[i] - interruptions[i - 1] < kCloseInterruptionSeconds;
  f.closeInterruptions += close;
  f.sessionsCloseInterruptions += close > 0;
}

}  // namespace

// Takes a copy because it sorts: ComputeFigures still needs sessionMinutes in session order
// afterwards. {1, 2, 4, 8} gives 3, and an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Figures ComputeFigures(const std::vector<SessionRecord>& sessions) {
  Figures f;
  // Maps a position in the per-session vectors back to the index in `sessions`. The two differ as
  // soon as a failed run has been skipped.
  std::vector<int> counted;
  for (size_t i = 0; i < sessions.size(); ++i) {
    const SessionRecord& s = sessions[i];
    if (!s.ok) {
      ++f.failedRuns;
      continue;
    }
    ++f.sessions;
    f.playMinutes += s.PlayMinutes();
    f.sessionMinutes.push_back(s.PlayMinutes());
    CountSession(s, f);
    counted.push_back(static_cast<int>(i));
  }
  // The typical session: as many interstitials as the median session, and of those the
  // one whose length is nearest the median length, so its timeline looks like most.
  if (!counted.empty()) {
    std::vector<double> perSession(f.interstitialsPerSession.begin(), f.interstitialsPerSession.end());
    const double medianCount = Median(perSession);
    const double medianMinutes = Median(f.sessionMinutes);
    double best = 1e18;
    for (size_t k = 0; k < counted.size(); ++k) {
      // The factor 1000 lets the interstitial count decide first and the minutes break ties. With
      // medians of 3 interstitials and 6 minutes, a session of 3 and 9 minutes scores 3, while one
      // of 4 and 6 minutes scores 1000. Equal scores keep the earlier session.
      const double score = std::abs(f.interstitialsPerSession[k] - medianCount) * 1000 +
                           std::abs(f.sessionMinutes[k] - medianMinutes);
      if (score < best) {
        best = score;
        f.typicalSession = counted[k];
      }
    }
  }
  return f;
}

std::vector<Row> TableRows(const std::vector<Figures>& figures) {
  std::vector<Row> rows;
  // Applies one lambda to every configuration, so each row has exactly as many values as `figures`
  // has entries.
  auto add = [&](std::string label, auto value) {
    Row r{std::move(label), {}};
    for (const Figures& f : figures) r.values.push_back(value(f));
    rows.push_back(std::move(r));
  };
  add("sessions", [](const Figures& f) {
    return std::to_string(f.sessions) + (f.failedRuns ? " (+" + std::to_string(f.failedRuns) + " failed runs)" : "");
  });
  add("minutes of play per session (median)", [](const Figures& f) { return Fixed(Median(f.sessionMinutes), 1); });
  add("interstitials per session", [](const Figures& f) { return PerSession(f.interstitials, f.sessions); });
  add("interstitials per minute of play",
      [](const Figures& f) { return f.playMinutes > 0 ? Fixed(f.interstitials / f.playMinutes, 2) : "-"; });
  add("seconds between interstitials, min", [](const Figures& f) {
    return f.gapsSeconds.empty() ? "-" : Fixed(*std::min_element(f.gapsSeconds.begin(), f.gapsSeconds.end()), 1);
  });
  add("seconds between interstitials, median",
      [](const Figures& f) { return f.gapsSeconds.empty() ? "-" : Fixed(Median(f.gapsSeconds), 1); });
  for (const char* source : {"Admob", "VideoNet", "internal"})
    add(std::string("filled by ") + (std::string(source) == "internal" ? "the internal pool" : source),
        [source](const Figures& f) {
          // Uses find because the Figures are const; a source that never filled anything shows as
          // zero.
          auto it = f.bySource.find(source);
          return Share(it == f.bySource.end() ? 0 : it->second, f.interstitials);
        });
  add("level ends followed by an interstitial", [](const Figures& f) { return Share(f.levelEndsFollowed, f.levelEnds); });
  add("rate prompts per session", [](const Figures& f) { return PerSession(f.ratePrompts, f.sessions); });
  add("rate prompts after level (count)", [](const Figures& f) { return AfterLevels(f.rateAfterLevel); });
  add("rate prompts, seconds into the session (median)",
      [](const Figures& f) { return f.rateSeconds.empty() ? "-" : Fixed(Median(f.rateSeconds), 1); });
  add("share prompts per session", [](const Figures& f) { return PerSession(f.sharePrompts, f.sessions); });
  add("share prompts after level (count)", [](const Figures& f) { return AfterLevels(f.shareAfterLevel); });
  add("share prompts, seconds into the session (median)",
      [](const Figures& f) { return f.shareSeconds.empty() ? "-" : Fixed(Median(f.shareSeconds), 1); });
  add("menu adverts per session", [](const Figures& f) { return PerSession(f.menuAdverts, f.sessions); });
  add("rewarded videos watched per session", [](const Figures& f) { return PerSession(f.rewardedVideos, f.sessions); });
  add("worst: interstitial within 2 s of a prompt", [](const Figures& f) {
    return std::to_string(f.interstitialsNearPrompt) + " in " + std::to_string(f.sessionsNearPrompt) + " sessions";
  });
  add("worst: two interruptions within 10 s", [](const Figures& f) {
    return std::to_string(f.closeInterruptions) + " in " + std::to_string(f.sessionsCloseInterruptions) + " sessions";
  });
  return rows;
}

}  // namespace sim
