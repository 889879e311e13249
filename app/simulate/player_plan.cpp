/*
 * Draws the plan of one simulated session from a seed and converts plans to and from their script
 * text. DrawPlan combines the model's shares with a private generator, FormatPlan writes the
 * result and ParsePlan reads such text back. Both text directions take their outcome words from
 * OutcomeName, and drawn times are rounded to the precision that is written, so a round trip keeps
 * the values.
 */
#include "simulate/player_plan.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/engine/parse_number.h"

namespace sim {
namespace {

// A small generator of our own: the standard distributions may differ between library
// versions, and a plan must be the same wherever the maker runs the simulation.
class Draw {
 public:
  // Sessions of one seed start from neighbouring states; the mixing in Next and the four discarded
  // values set their sequences apart.
  Draw(uint64_t seed, int session) : state_(seed * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(session) + 1) {
    for (int i = 0; i < 4; ++i) Next();
  }
  /// Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Unit stays below 1, but rounding the result afterwards can still give `hi`: 2.499 becomes
  // 2.50.
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(double p) { return Unit() < p; }

 private:
  // One SplitMix64 step. It relies on unsigned arithmetic wrapping, so the types must stay
  // uint64_t.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

// Plans are written with two decimals, so a drawn plan and its parsed text agree.
double Round2(double v) { return std::round(v * 100) / 100; }

std::string Fixed(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// Leaves `out` untouched on failure, so a rejected value does not replace a default.
bool ParseSeconds(const std::string& s, double& out) {
  double v = 0;
  if (!eng::ParseNumber(s, v) || v < 0) return false;
  out = v;
  return true;
}

// A new outcome must be added to this list as well as to OutcomeName, or its word will not parse.
bool OutcomeFromName(const std::string& s, Outcome& o) {
  for (Outcome x : {Outcome::Next, Outcome::Retry, Outcome::Home, Outcome::Quit, Outcome::End})
    if (s == OutcomeName(x)) {
      o = x;
      return true;
    }
  return false;
}

}  // namespace

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Next: return "next";
    case Outcome::Retry: return "retry";
    case Outcome::Home: return "home";
    case Outcome::Quit: return "quit";
    case Outcome::End: return "end";
  }
  return "end";
}

// The order of the draws is part of the result: adding, removing or moving one changes the plans
// that existing seeds give.
Plan DrawPlan(const PlayerModel& model, uint64_t seed, int session) {
  Draw d(seed, session);
  Plan p;
  p.thinkSeconds = Round2(d.Between(0.8, 2.5));
  p.advertSeconds = Round2(d.Between(2.0, 6.0));
  p.promptSeconds = Round2(d.Between(1.0, 4.0));
  p.lingerSeconds = 8;
  // A uniform pick from 1 to 2*mean-1 averages to the mean: 4 gives 1 to 7 levels. Small means are
  // held at one level.
  const int most = std::max(1, static_cast<int>(std::lround(2 * model.levelsPerSession - 1)));
  const int levels = 1 + std::min(most - 1, static_cast<int>(d.Unit() * most));
  for (int k = 0; k < levels; ++k) {
    Play play;
    play.video = d.Chance(model.videoShare);
    play.fall = d.Chance(model.fallShare);
    play.fallAfterSeconds = Round2(d.Between(4.0, 18.0));
    // Both chances are drawn even when unused, so each play consumes five draws. Changing
    // fallShare therefore does not shift the random numbers of later plays.
    const bool quits = d.Chance(model.quitShare);
    const bool retries = d.Chance(0.7);
    // The text of a finished play carries no seconds, so zero is what parsing it would give back.
    if (!play.fall) play.fallAfterSeconds = 0;
    // The last play ends the session even if a quit was drawn; an earlier quit cuts the plan short
    // below.
    if (k == levels - 1) play.outcome = Outcome::End;
    else if (quits) play.outcome = Outcome::Quit;
    else if (play.fall) play.outcome = retries ? Outcome::Retry : Outcome::Home;
    else play.outcome = Outcome::Next;
    p.plays.push_back(play);
    if (play.outcome == Outcome::Quit) break;
  }
  return p;
}

// `comment` must be a single line, since only its start gets the '#' that ParsePlan skips.
std::string FormatPlan(const Plan& plan, const std::string& comment) {
  std::ostringstream out;
  out << "# " << comment << "\n";
  out << "think " << Fixed(plan.thinkSeconds) << "\n";
  out << "advert " << Fixed(plan.advertSeconds) << "\n";
  out << "prompt " << Fixed(plan.promptSeconds) << "\n";
  out << "linger " << Fixed(plan.lingerSeconds) << "\n";
  for (const Play& p : plan.plays) {
    out << "play " << (p.fall ? "fall " + Fixed(p.fallAfterSeconds) : std::string("finish")) << " "
        << OutcomeName(p.outcome) << (p.video ? " video" : "") << "\n";
  }
  return out.str();
}

// Resets the plan first, so settings missing from the text keep their defaults. On failure the
// plan holds whatever was read up to that point.
bool ParsePlan(const std::string& text, Plan& plan, std::string& error) {
  plan = Plan{};
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++number;
    // Without a '#', find returns npos and substr keeps the whole line.
    std::istringstream words(raw.substr(0, raw.find('#')));
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    // Points at the field to fill; a setting given twice keeps the later value.
    double* setting = w[0] == "think" ? &plan.thinkSeconds : w[0] == "advert" ? &plan.advertSeconds
                    : w[0] == "prompt" ? &plan.promptSeconds : w[0] == "linger" ? &plan.lingerSeconds : nullptr;
    if (setting) {
      if (w.size() != 2 || !ParseSeconds(w[1], *setting)) return fail("'" + w[0] + "' takes a number of seconds");
      continue;
    }
    if (w[0] != "play") return fail("unknown word '" + w[0] + "'");
    Play p;
    // `at` is the next unread word. Each part moves it on, so any word left at the end is an
    // error.
    size_t at = 1;
    if (at < w.size() && w[at] == "finish") {
      ++at;
    } else if (at + 1 < w.size() && w[at] == "fall" && ParseSeconds(w[at + 1], p.fallAfterSeconds)) {
      p.fall = true;
      at += 2;
    } else {
      return fail("'play' takes finish, or fall and the seconds into the level");
    }
    if (at >= w.size() || !OutcomeFromName(w[at], p.outcome))
      return fail("'play' needs an outcome: next, retry, home, quit or end");
    ++at;
    if (at < w.size() && w[at] == "video") {
      p.video = true;
      ++at;
    }
    if (at != w.size()) return fail("unexpected '" + w[at] + "'");
    plan.plays.push_back(p);
  }
  if (plan.plays.empty()) {
    error = "the plan holds no 'play' line";
    return false;
  }
  return true;
}

}  // namespace sim
