#pragma once
// The simulated player: the settings of the player model, the plan it draws for one
// session, and the plan's text, which is the script a simulated session is driven by.
//
//   think 1.25             seconds from a screen opening to the press of its button
//   advert 4.5             seconds an interstitial or the internal advert stays open
//   prompt 2              seconds before a rate, share or gift prompt is closed
//   linger 8              seconds spent on the last outcome screen before leaving
//   play finish next       a level driven to the finish, then Next
//   play fall 7.5 retry video   a rewarded video at the level grid first; the car
//                          reverses off the track 7.5 s into the level; then Retry
//
// Outcomes: next, retry, home, quit (leave at this outcome screen), end (the last play).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

/// What the maker tunes about the simulated players.
struct PlayerModel {
  double levelsPerSession = 4;  ///< mean; each session plays 1 to 2*mean-1 levels
  double fallShare = 0.25;      ///< share of levels in which the car falls off the track
  double quitShare = 0.1;       ///< share of outcome screens at which the player leaves
  double videoShare = 0.3;      ///< share of level choices preceded by a watched rewarded video
  std::map<std::string, double> fill{{"Admob", 0.9}, {"VideoNet", 0.8}};      ///< per network, 0..1
  std::map<std::string, double> latency{{"Admob", 1.0}, {"VideoNet", 2.0}};  ///< per network, seconds
};

enum class Outcome { Next, Retry, Home, Quit, End };

struct Play {
  bool fall = false;
  double fallAfterSeconds = 0;  ///< from the level's start
  bool video = false;           ///< a rewarded video watched at the level grid first
  Outcome outcome = Outcome::Next;
};

struct Plan {
  double thinkSeconds = 1;
  double advertSeconds = 4;
  double promptSeconds = 2;
  double lingerSeconds = 8;
  std::vector<Play> plays;
};

/// The plan of session `session` (from 0) of a simulation with this seed: the same
/// arguments always give the same plan.
Plan DrawPlan(const PlayerModel& model, uint64_t seed, int session);
/// The plan as its script text, with a comment line on top.
std::string FormatPlan(const Plan& plan, const std::string& comment);
/// Reads a plan; false with "line N: reason" in error.
bool ParsePlan(const std::string& text, Plan& plan, std::string& error);

const char* OutcomeName(Outcome o);

}  // namespace sim
