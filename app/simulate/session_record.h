#pragma once
// One simulated session as its run left it: what the player saw and when (the log's
// "player: sees" lines), the levels started and ended (the analytics events) and the
// session's length. Nothing here predicts: it only reads what the real run did.

#include <string>
#include <vector>

namespace sim {

struct Sighting {
  double t = 0;      ///< unscaled seconds since the session's start
  std::string what;  ///< "Admob interstitial", "internal interstitial", "rate prompt", ...
};

struct LevelEnd {
  double t = 0;
  int level = 0;
  bool completed = false;
};

struct SessionRecord {
  bool ok = false;
  std::string error;          ///< why the session is not counted, when !ok
  double endSeconds = 0;      ///< "run ended"
  double menuSeconds = -1;    ///< the first menu, where play begins
  std::vector<Sighting> seen;
  std::vector<double> levelStarts;
  std::vector<LevelEnd> levelEnds;

  /// Minutes from the first menu to the end (the boot is not play).
  double PlayMinutes() const;
};

/// Reads a session from its log file's text and its analytics file's text.
SessionRecord ReadSession(const std::string& logText, const std::string& analyticsText);

/// The interstitial sources as the figures name them, from a sighting; "" for others.
std::string InterstitialSource(const std::string& what);
bool IsPrompt(const std::string& what);
/// Adverts and prompts that interrupt the player (not the notice, not chosen videos).
bool IsInterruption(const std::string& what);

}  // namespace sim
