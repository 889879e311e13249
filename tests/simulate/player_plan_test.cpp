// The player model's plans: drawn the same for the same seed, read back from their text,
// shaped by the model's shares, and refused with the line when broken.

#include "simulate/player_plan.h"

#include <gtest/gtest.h>

namespace {

// Plans are compared through their text. The second argument stays fixed, so a difference between
// two texts can only come from the plans.
std::string Text(const sim::Plan& p) { return sim::FormatPlan(p, "test"); }

TEST(PlayerPlan, TheSameSeedAndSessionDrawTheSamePlanAndItsTextReadsBack) {
  sim::PlayerModel model;
  EXPECT_EQ(Text(sim::DrawPlan(model, 1, 7)), Text(sim::DrawPlan(model, 1, 7)));
  // Changing the session alone, and below the seed alone, must change the plan; otherwise
  // simulated sessions would repeat each other.
  EXPECT_NE(Text(sim::DrawPlan(model, 1, 7)), Text(sim::DrawPlan(model, 1, 8)));
  EXPECT_NE(Text(sim::DrawPlan(model, 1, 7)), Text(sim::DrawPlan(model, 2, 7)));
  for (int session = 0; session < 50; ++session) {
    sim::Plan drawn = sim::DrawPlan(model, 5, session);
    sim::Plan read;
    std::string error;
    ASSERT_TRUE(sim::ParsePlan(Text(drawn), read, error)) << error << "\n" << Text(drawn);
    // Formatting the parsed plan again must give the same text, which shows that reading loses
    // nothing the text holds.
    EXPECT_EQ(Text(read), Text(drawn));
    // Asserted before back() is called, which is undefined on an empty list.
    ASSERT_FALSE(drawn.plays.empty());
    EXPECT_TRUE(drawn.plays.back().outcome == sim::Outcome::End || drawn.plays.back().outcome == sim::Outcome::Quit);
    EXPECT_LE(drawn.plays.size(), 7u) << "a mean of 4 levels plays 1 to 7";
  }
}

TEST(PlayerPlan, TheModelsSharesShapeThePlans) {
  struct Case {
    const char* what;
    sim::PlayerModel model;
    bool (*holds)(const sim::Plan&);
  };
  sim::PlayerModel none;
  none.fallShare = 0;
  none.quitShare = 0;
  none.videoShare = 0;
  sim::PlayerModel all;
  all.fallShare = 1;
  all.videoShare = 1;
  all.quitShare = 0;
  sim::PlayerModel quitters;
  quitters.quitShare = 1;
  // With a mean of ten levels, forty plans of a single play can only come from the quitting, not
  // from short draws.
  quitters.levelsPerSession = 10;
  sim::PlayerModel one;
  one.levelsPerSession = 1;
  const Case cases[] = {
      {"no falls, quits or videos", none,
       [](const sim::Plan& p) {
         // Every play but the last must go on to the next level and the last must end the session:
         // three plays read Next, Next, End.
         for (size_t i = 0; i < p.plays.size(); ++i)
           if (p.plays[i].fall || p.plays[i].video || p.plays[i].outcome != (i + 1 == p.plays.size() ? sim::Outcome::End : sim::Outcome::Next))
             return false;
         return true;
       }},
      {"every level falls after a video", all,
       [](const sim::Plan& p) {
         // A fall must come 4 to 18 seconds in, both limits allowed, and a level that was fallen
         // in never leads on to the next one.
         for (const auto& x : p.plays)
           if (!x.fall || !x.video || x.fallAfterSeconds < 4 || x.fallAfterSeconds > 18 || x.outcome == sim::Outcome::Next)
             return false;
         return true;
       }},
      {"quitters leave at their first outcome screen", quitters,
       [](const sim::Plan& p) { return p.plays.size() == 1; }},
      {"one level a session", one, [](const sim::Plan& p) { return p.plays.size() == 1; }},
  };
  // The failure message draws the plan again; the same model, seed and session give the same plan,
  // so the text printed is that of the plan that failed.
  for (const Case& c : cases)
    for (int session = 0; session < 40; ++session)
      EXPECT_TRUE(c.holds(sim::DrawPlan(c.model, 3, session))) << c.what << "\n" << Text(sim::DrawPlan(c.model, 3, session));
}

TEST(PlayerPlan, ABrokenPlanNamesItsLine) {
  // Lines are counted from 1, and a plan without any 'play' is refused as a whole, with no line
  // named. The 'advert -1' case has a valid 'play' after it, so only the negative number can be
  // the reason.
  const std::pair<const char*, const char*> cases[] = {
      {"think 1\nplay finish next\nplay jump end\n", "line 3: 'play' takes finish"},
      {"play fall x end\n", "line 1: 'play' takes finish"},
      {"play finish\n", "line 1: 'play' needs an outcome"},
      {"play finish end video twice\n", "line 1: unexpected 'twice'"},
      {"advert -1\nplay finish end\n", "line 1: 'advert' takes a number of seconds"},
      {"wave 3\n", "line 1: unknown word 'wave'"},
      {"# nothing but a comment\n", "the plan holds no 'play' line"},
  };
  for (const auto& [text, reason] : cases) {
    // A fresh plan and error for each case keep an earlier message from satisfying the search
    // below.
    sim::Plan plan;
    std::string error;
    EXPECT_FALSE(sim::ParsePlan(text, plan, error)) << text;
    // The reason only has to occur somewhere in the message, so the wording around it may change
    // freely.
    EXPECT_NE(error.find(reason), std::string::npos) << text << "\n" << error;
  }
}

}  // namespace
