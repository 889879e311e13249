/*
 * Turns a finished run's two text outputs into a SessionRecord. ReadSession takes sightings, the
 * first menu and the end from the log, then level starts and ends from the analytics events. The
 * remaining functions sort sighting strings by their exact wording, so they depend on what the
 * player logs.
 */
#include "simulate/session_record.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sim {
namespace {

// "[t=12.345] [info] text" -> 12.345 and "text".
bool SplitLogLine(const std::string& line, double& t, std::string& text) {
  if (line.rfind("[t=", 0) != 0) return false;
  char* end = nullptr;
  t = std::strtod(line.c_str() + 3, &end);
  // strtod stops at the first character that is not part of the number, which has to be the
  // closing bracket.
  if (!end || *end != ']') return false;
  size_t level = line.find("] [", static_cast<size_t>(end - line.c_str()));
  if (level == std::string::npos) return false;
  // The search starts inside the level's brackets, so a later "] " in the message stays part of
  // the text.
  size_t close = line.find("] ", level + 3);
  if (close == std::string::npos) return false;
  text = line.substr(close + 2);
  return true;
}

bool NumberAfter(const std::string& name, const std::string& prefix, int& out) {
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return false;
  char* end = nullptr;
  long v = std::strtol(name.c_str() + prefix.size(), &end, 10);
  // The rest of the name must be a number: "My_InGame12" gives 12, "My_InGame12x" is refused and
  // leaves out untouched.
  if (*end != 0) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

double SessionRecord::PlayMinutes() const {
  // Without a menu the count starts at 0. A menu at 12 and an end at 132 give 2 minutes.
  const double from = menuSeconds >= 0 ? menuSeconds : 0;
  return endSeconds > from ? (endSeconds - from) / 60.0 : 0;
}

std::string InterstitialSource(const std::string& what) {
  const std::string suffix = " interstitial";
  // A bare " interstitial" is refused too, so an empty result can stand for "not an interstitial"
  // in IsInterruption.
  if (what.size() <= suffix.size() || what.compare(what.size() - suffix.size(), suffix.size(), suffix) != 0) return "";
  return what.substr(0, what.size() - suffix.size());
}

bool IsPrompt(const std::string& what) { return what == "rate prompt" || what == "share prompt"; }

bool IsInterruption(const std::string& what) {
  return !InterstitialSource(what).empty() || IsPrompt(what) || what == "menu advert" || what == "gift popup";
}

SessionRecord ReadSession(const std::string& logText, const std::string& analyticsText) {
  SessionRecord r;
  std::istringstream log(logText);
  bool ended = false;
  for (std::string line; std::getline(log, line);) {
    double t;
    std::string text;
    if (!SplitLogLine(line, t, text)) continue;
    if (text.rfind("player: sees ", 0) == 0) r.seen.push_back({t, text.substr(13)});
    else if (text == "run ended") {
      r.endSeconds = t;
      ended = true;
    } else if (r.menuSeconds < 0 && text == "scene 'MenuScene' loaded") {
      r.menuSeconds = t;
    }
  }
  std::istringstream events(analyticsText);
  for (std::string line; std::getline(events, line);) {
    // With exceptions off, a malformed line parses to a discarded value, which is not an object
    // and is skipped below.
    nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (!e.is_object() || e.value("kind", "") != "progression" || !e.contains("t") || !e["t"].is_number()) continue;
    const double t = e["t"].get<double>();
    const std::string name = e["name"].is_string() ? e["name"].get<std::string>() : "";
    int level = 0;
    if (NumberAfter(name, "My_InGame", level)) r.levelStarts.push_back(t);
    else if (NumberAfter(name, "My_LevelComplete", level)) r.levelEnds.push_back({t, level, true});
    else if (NumberAfter(name, "My_LevelFail", level)) r.levelEnds.push_back({t, level, false});
  }
  // Success rests on the log's "run ended" line alone; the caller checks the exit status.
  r.ok = ended;
  if (!ended) r.error = "the run did not end normally";
  return r;
}

}  // namespace sim
