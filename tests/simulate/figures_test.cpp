// The figures from what simulated sessions left behind: the log's sightings and the
// analytics' level events, read and counted.

#include "simulate/figures.h"

#include <gtest/gtest.h>

#include "simulate/session_record.h"

namespace {

// A session's log and analytics as a run writes them.
sim::SessionRecord Session(const std::vector<std::pair<double, std::string>>& logLines,
                           const std::vector<std::pair<double, std::string>>& events) {
  // Both texts are built line by line, each line ending in a newline, so a test gives only times
  // and words and sim::ReadSession does the real parsing.
  std::string log, analytics;
  for (const auto& [t, text] : logLines) {
    char stamp[32];
    // Three decimals hold every time used in these tests exactly: 31.5 becomes [t=31.500] and
    // loses nothing on the way back.
    std::snprintf(stamp, sizeof stamp, "[t=%.3f] [info] ", t);
    log += stamp + text + "\n";
  }
  // Every event gets the status Start, level ends included, so only its name can tell a start from
  // a completion or a failure.
  for (const auto& [t, name] : events)
    analytics += "{\"t\":" + std::to_string(t) + ",\"kind\":\"progression\",\"status\":\"Start\",\"name\":\"" + name +
                 "\",\"name2\":null,\"score\":0}\n";
  return sim::ReadSession(log, analytics);
}

TEST(SimulateFigures, ReadsTheRunsLinesAndEvents) {
  sim::SessionRecord s = Session({{0, "scene 'Boot' loaded"},
                                  {6, "scene 'MenuScene' loaded"},
                                  {7.25, "player: sees menu advert"},
                                  {40, "player: sees Admob interstitial"},
                                  {66, "run ended"}},
                                 {{14, "My_InGame1"}, {32, "My_LevelComplete1"}, {50, "My_InGame2"},
                                  {60, "My_LevelFail2"}, {61, "My_Menu1"}});
  ASSERT_TRUE(s.ok);
  EXPECT_DOUBLE_EQ(s.menuSeconds, 6);
  // Play runs from the menu's load to the run's end, leaving the boot out: (66 - 6) / 60 = 1
  // minute.
  EXPECT_DOUBLE_EQ(s.PlayMinutes(), 1.0);
  // Only the two 'player: sees' lines are sightings, not the scene loads or the run's end. The
  // size is asserted first because seen[1] would be out of range on a shorter list.
  ASSERT_EQ(s.seen.size(), 2u);
  EXPECT_EQ(s.seen[1].what, "Admob interstitial");
  // My_Menu1 at 61 must appear neither here nor among the level ends.
  EXPECT_EQ(s.levelStarts, (std::vector<double>{14, 50}));
  ASSERT_EQ(s.levelEnds.size(), 2u);
  EXPECT_TRUE(s.levelEnds[0].completed);
  EXPECT_EQ(s.levelEnds[1].level, 2);
  EXPECT_FALSE(s.levelEnds[1].completed);

  sim::SessionRecord cut = Session({{0, "scene 'Boot' loaded"}}, {});
  EXPECT_FALSE(cut.ok) << "a run that never ended is not counted";
  // The refused session is still passed in and must be counted as failed beside the good one.
  EXPECT_EQ(sim::ComputeFigures({s, cut}).failedRuns, 1);
}

TEST(SimulateFigures, CountsSpacingSourcesFollowUpsPromptsAndTheWorstMoments) {
  // Level 1 ends at 30 (interstitial at 31.5, rate prompt at 31: both within 2 s);
  // level 2 ends at 80 with no interstitial before level 3 starts at 90; level 3 ends at
  // 120, the internal advert at 130 and VideoNet at 200 follow.
  sim::SessionRecord a = Session({{5, "scene 'MenuScene' loaded"},
                                  {6, "player: sees menu advert"},
                                  {31, "player: sees rate prompt"},
                                  {31.5, "player: sees Admob interstitial"},
                                  {130, "player: sees internal interstitial"},
                                  {200, "player: sees VideoNet interstitial"},
                                  {245, "run ended"}},
                                 {{10, "My_InGame1"}, {30, "My_LevelComplete1"}, {50, "My_InGame2"},
                                  {80, "My_LevelComplete2"}, {90, "My_InGame3"}, {120, "My_LevelFail3"}});
  sim::SessionRecord b = Session({{5, "scene 'MenuScene' loaded"}, {65, "run ended"}},
                                 {{10, "My_InGame1"}, {40, "My_LevelFail1"}});
  sim::Figures f = sim::ComputeFigures({a, b});
  EXPECT_EQ(f.sessions, 2);
  // Session a plays 245 - 5 = 240 s and session b 65 - 5 = 60 s.
  EXPECT_DOUBLE_EQ(f.playMinutes, 4 + 1);
  EXPECT_EQ(f.interstitials, 3);
  EXPECT_EQ(f.interstitialsPerSession, (std::vector<int>{3, 0}));
  EXPECT_EQ(f.bySource, (std::map<std::string, int>{{"Admob", 1}, {"VideoNet", 1}, {"internal", 1}}));
  // 130 - 31.5 = 98.5 and 200 - 130 = 70; session b has no interstitials and so adds no gap.
  EXPECT_EQ(f.gapsSeconds, (std::vector<double>{98.5, 70}));
  EXPECT_EQ(f.levelEnds, 4);
  EXPECT_EQ(f.levelEndsFollowed, 2) << "levels 1 and 3 of the first session";
  EXPECT_EQ(f.ratePrompts, 1);
  EXPECT_EQ(f.rateAfterLevel, (std::map<int, int>{{1, 1}}));
  EXPECT_EQ(f.menuAdverts, 1);
  EXPECT_EQ(f.interstitialsNearPrompt, 1);
  EXPECT_EQ(f.sessionsNearPrompt, 1);
  EXPECT_EQ(f.closeInterruptions, 1) << "the prompt and the interstitial half a second apart";
  // Session a (3 interstitials, 4 minutes) and session b (0 and 1) both lie 1.5 away from each
  // median, hence the tie.
  EXPECT_EQ(f.typicalSession, 0) << "1.5 interstitials and 2.5 minutes are the medians: a tie, the first one wins";

  const auto rows = sim::TableRows({f});
  // Reads the first column, the only one as a single set of figures is passed in. An absent label
  // gives "(no row)", so the comparison fails with a readable text.
  auto value = [&](const std::string& label) {
    for (const auto& r : rows)
      if (r.label == label) return r.values.at(0);
    return std::string("(no row)");
  };
  EXPECT_EQ(value("interstitials per session"), "1.50");
  EXPECT_EQ(value("interstitials per minute of play"), "0.60");
  EXPECT_EQ(value("seconds between interstitials, min"), "70.0");
  // The median of two gaps is their mean, (70 + 98.5) / 2 = 84.25, an exact tie that prints as
  // 84.2 with one decimal.
  EXPECT_EQ(value("seconds between interstitials, median"), "84.2");
  EXPECT_EQ(value("filled by the internal pool"), "33% (1)");
  EXPECT_EQ(value("level ends followed by an interstitial"), "50% (2)");
  EXPECT_EQ(value("worst: interstitial within 2 s of a prompt"), "1 in 1 sessions");
}

}  // namespace
