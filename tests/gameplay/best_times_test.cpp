/*
 * Checks how a run's time turns into stars and into a stored best for its level. Submit rates the
 * time against par, compares it with what the settings hold and returns both this run's result and
 * the best so far. The tests then read the same values back through BestSeconds and BestStars and
 * directly under the settings keys, one time and one star key per level. Each test starts on fake
 * settings and counts on those keys being absent.
 */
#include "gameplay/best_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gameplay_fixture.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"

namespace {

class BestTimesTest : public GameplayTest {
 protected:
  // Replaces the settings before each test body, so no stored time carries over into the checks
  // for missing keys.
  BestTimesTest() { eng::Services::Get().FakeSettings(); }
};

TEST_F(BestTimesTest, StarsFollowTheTimeAgainstPar) {
  // Three stars reach up to par itself and two up to one and a half times par: with par 30, 45.0
  // still gets two and 45.1 gets one. A par of zero or less, or a time that is NaN, still gives
  // one star.
  struct Case {
    float seconds, par;
    int stars;
  } cases[] = {{29.0f, 30, 3}, {30.0f, 30, 3}, {30.01f, 30, 2}, {45.0f, 30, 2}, {45.1f, 30, 1},
               {500.0f, 30, 1}, {10.0f, 0, 1},  {10.0f, -5, 1}, {std::nanf(""), 30, 1}};
  for (const Case& c : cases) EXPECT_EQ(BestTimes::StarsFor(c.seconds, c.par), c.stars) << c.seconds << " par " << c.par;
}

TEST_F(BestTimesTest, TheBestTimeOnlyFallsAndTheStarsOnlyRise) {
  BestTimes::Outcome first = BestTimes::Submit(4, 40.0f, 30.0f);
  EXPECT_TRUE(first.newBest);
  EXPECT_EQ(first.stars, 2);
  EXPECT_FLOAT_EQ(eng::Settings::GetFloat("bestTimeLevel4"), 40.0f);
  EXPECT_EQ(eng::Settings::GetInt("bestStarsLevel4"), 2);

  // The outcome keeps the two apart: stars rates this run (50 is over 45, so one), while
  // bestSeconds and bestStars stay at the earlier 40 and two.
  BestTimes::Outcome slower = BestTimes::Submit(4, 50.0f, 30.0f);
  EXPECT_FALSE(slower.newBest);
  EXPECT_EQ(slower.stars, 1);
  EXPECT_FLOAT_EQ(slower.bestSeconds, 40.0f);
  EXPECT_EQ(slower.bestStars, 2);
  EXPECT_EQ(eng::Settings::GetInt("bestStarsLevel4"), 2);

  // Matching the best is not beating it, so newBest needs a strictly smaller time.
  BestTimes::Outcome equal = BestTimes::Submit(4, 40.0f, 30.0f);
  EXPECT_FALSE(equal.newBest);

  BestTimes::Outcome faster = BestTimes::Submit(4, 28.5f, 30.0f);
  EXPECT_TRUE(faster.newBest);
  EXPECT_EQ(faster.bestStars, 3);
  EXPECT_FLOAT_EQ(BestTimes::BestSeconds(4), 28.5f);
  EXPECT_EQ(BestTimes::BestStars(4), 3);
  // A negative result stands for no stored time.
  EXPECT_LT(BestTimes::BestSeconds(5), 0) << "other levels keep nothing";
}

TEST_F(BestTimesTest, LevelsOutsideTheTenAndTimesThatAreNoTimesStoreNothing) {
  // Levels run from 1 to 10, so 0 and 11 are the nearest numbers outside.
  for (int level : {0, 11, -1}) BestTimes::Submit(level, 20.0f, 30.0f);
  BestTimes::Submit(2, std::numeric_limits<float>::infinity(), 30.0f);
  BestTimes::Submit(2, 0.0f, 30.0f);
  EXPECT_FALSE(eng::Settings::HasKey("bestTimeLevel0"));
  EXPECT_FALSE(eng::Settings::HasKey("bestTimeLevel11"));
  EXPECT_FALSE(eng::Settings::HasKey("bestTimeLevel2"));
  EXPECT_FALSE(eng::Settings::HasKey("bestStarsLevel2"));
}

TEST_F(BestTimesTest, AStoredValueThatIsNoTimeCountsAsNone) {
  // A plain comparison would let -4 stand for good, since no run can be faster. It has to be read
  // as no time at all, and nine stars as none.
  eng::Settings::SetFloat("bestTimeLevel3", -4.0f);
  eng::Settings::SetInt("bestStarsLevel3", 9);
  EXPECT_LT(BestTimes::BestSeconds(3), 0);
  EXPECT_EQ(BestTimes::BestStars(3), 0);
  BestTimes::Outcome run = BestTimes::Submit(3, 33.0f, 30.0f);
  EXPECT_TRUE(run.newBest);
  // 33 lies between par 30 and 45, so two stars replace the impossible nine.
  EXPECT_EQ(eng::Settings::GetInt("bestStarsLevel3"), 2);
}

TEST_F(BestTimesTest, TimesReadAsMinutesSecondsAndHundredths) {
  struct Case {
    float seconds;
    // 59.999 rounds up to a full minute and must not read 0:60.00; a negative time reads as zero.
    const char* text;
  } cases[] = {{0, "0:00.00"}, {42.374f, "0:42.37"}, {59.999f, "1:00.00"}, {125.5f, "2:05.50"}, {-3, "0:00.00"}};
  for (const Case& c : cases) EXPECT_EQ(BestTimes::FormatTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
