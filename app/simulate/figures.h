#pragma once
// The figures of one configuration over its simulated sessions: how often and how far
// apart interstitials came, who filled them, what followed level ends, the prompts, the
// menu adverts and the worst moments.

#include <map>
#include <string>
#include <vector>

#include "simulate/session_record.h"

namespace sim {

struct Figures {
  int sessions = 0;      ///< sessions counted
  int failedRuns = 0;    ///< sessions whose run did not end normally (not counted)
  double playMinutes = 0;
  std::vector<double> sessionMinutes;
  std::vector<int> interstitialsPerSession;
  int interstitials = 0;
  std::map<std::string, int> bySource;  ///< "Admob", "VideoNet", "internal"
  std::vector<double> gapsSeconds;      ///< between two interstitials of one session
  int levelEnds = 0;
  int levelEndsFollowed = 0;            ///< followed by an interstitial before the next level
  int ratePrompts = 0, sharePrompts = 0;
  std::map<int, int> rateAfterLevel, shareAfterLevel;
  std::vector<double> rateSeconds, shareSeconds;  ///< seconds into the session
  int menuAdverts = 0, giftPopups = 0, rewardedVideos = 0;
  int interstitialsNearPrompt = 0, sessionsNearPrompt = 0;    ///< within 2 s of a prompt
  int closeInterruptions = 0, sessionsCloseInterruptions = 0; ///< two within 10 s
  int typicalSession = -1;  ///< index into the records: median interstitials, longest play
};

Figures ComputeFigures(const std::vector<SessionRecord>& sessions);

/// One row of the table: a label and one text per configuration.
struct Row {
  std::string label;
  std::vector<std::string> values;
};
/// The table's rows for these configurations, side by side.
std::vector<Row> TableRows(const std::vector<Figures>& figures);

double Median(std::vector<double> values);

}  // namespace sim
