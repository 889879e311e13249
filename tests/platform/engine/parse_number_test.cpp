/*
 * Pins down which texts count as numbers and what happens to the target when one is refused. A
 * table runs each text through the int, float and double readers; further tests cover the reader
 * with a rule, which adds limits and an error message, and the narrowing of a double to a float.
 * Throughout, a refusal returns false and leaves the caller's value as it was.
 */
#include "platform/engine/parse_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flags only widen in this table: a text taken as an int is also taken as a float and a
// double, and one taken as a float is also taken as a double.
struct Case {
  const char* text;
  bool asInt;     // taken as an int
  bool asFloat;   // taken as a float
  bool asDouble;  // taken as a double
};

class ParseNumberCases : public ::testing::TestWithParam<Case> {};

TEST_P(ParseNumberCases, TakesOnlyWholeFiniteDecimalTexts) {
  const Case c = GetParam();
  // No text in the table reads as -7, so finding it afterwards shows that nothing was written.
  int i = -7;
  float f = -7;
  double d = -7;
  EXPECT_EQ(eng::ParseNumber(c.text, i), c.asInt) << c.text;
  EXPECT_EQ(eng::ParseNumber(c.text, f), c.asFloat) << c.text;
  EXPECT_EQ(eng::ParseNumber(c.text, d), c.asDouble) << c.text;
  if (!c.asInt) {
    EXPECT_EQ(i, -7) << "a refused text leaves the value alone: " << c.text;
  }
  if (!c.asDouble) {
    EXPECT_EQ(d, -7) << c.text;
  }
}

// The range rows sit just past a limit: 2147483648 is one more than the largest int, 1e39 is above
// a float's maximum of about 3.4e38, and 1e400 is above a double's of about 1.8e308. Cases are
// named by index, because test names cannot hold signs, dots or blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberCases,
    ::testing::Values(Case{"12", true, true, true}, Case{"-3", true, true, true}, Case{"0", true, true, true},
                      Case{"2.5", false, true, true}, Case{"-0.25", false, true, true}, Case{".5", false, true, true},
                      Case{"5.", false, true, true}, Case{"1e3", false, true, true}, Case{"1E-2", false, true, true},
                      Case{"", false, false, false}, Case{" 1", false, false, false}, Case{"1 ", false, false, false},
                      Case{"+1", false, false, false}, Case{"0x10", false, false, false},
                      Case{"nan", false, false, false}, Case{"inf", false, false, false},
                      Case{"-infinity", false, false, false}, Case{"1e", false, false, false},
                      Case{"e5", false, false, false}, Case{".", false, false, false}, Case{"-", false, false, false},
                      Case{"1,5", false, false, false}, Case{"12abc", false, false, false},
                      // past the type's range: an int, a float, then a double
                      Case{"2147483648", false, true, true}, Case{"1e39", false, false, true},
                      Case{"1e400", false, false, false}, Case{"-1e400", false, false, false},
                      // too small is zero, not an error
                      Case{"1e-50", false, true, true}, Case{"-1e-400", false, true, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ParseNumber, RuleErrorsNameTheAskerTheLimitAndTheText) {
  struct Want {
    const char* text;
    const char* error;
  };
  // The last text does not fit an int at all, yet its error reads the same as for 11, which parses
  // but lies outside the limits.
  for (const Want& w : {Want{"11", "--level needs a whole number from 1 to 10, not '11'"},
                        Want{"0", "--level needs a whole number from 1 to 10, not '0'"},
                        Want{"2.5", "--level needs a whole number from 1 to 10, not '2.5'"},
                        Want{"99999999999", "--level needs a whole number from 1 to 10, not '99999999999'"}}) {
    // Starts inside the limits, so the later check can tell a kept value from a written one.
    int level = 3;
    std::string error;
    EXPECT_FALSE(eng::ParseNumber(w.text, level, eng::NumberRule<int>{"--level", 1, 10}, error));
    EXPECT_EQ(error, w.error);
    EXPECT_EQ(level, 3);
  }
  int level = 0;
  std::string error;
  EXPECT_TRUE(eng::ParseNumber("10", level, eng::NumberRule<int>{"--level", 1, 10}, error));
  EXPECT_EQ(level, 10) << "limits are inclusive";

  double seconds = 0;
  EXPECT_FALSE(eng::ParseNumber("-1", seconds, eng::NumberRule<double>{"--until", 0, 1e308, "seconds"}, error));
  EXPECT_EQ(error, "--until needs a number of seconds from 0 to 1e+308, not '-1'");
  // The type's own maximum as upper limit counts as no limit: the message shrinks from "from 0 to
  // ..." to ">= 0". A rule without limits, as for the throttle below, names none.
  const double kMax = std::numeric_limits<double>::max();
  EXPECT_FALSE(eng::ParseNumber("nan", seconds, eng::NumberRule<double>{"--until", 0, kMax, "seconds"}, error));
  EXPECT_EQ(error, "--until needs a number of seconds >= 0, not 'nan'");
  float axis = 0;
  EXPECT_FALSE(eng::ParseNumber("x", axis, eng::NumberRule<float>{"throttle"}, error));
  EXPECT_EQ(error, "throttle needs a number, not 'x'");
  // The largest 64-bit value, 2^64 - 1, must arrive exactly; a detour through a double would round
  // it to 2^64.
  uint64_t seed = 0;
  EXPECT_TRUE(eng::ParseNumber("18446744073709551615", seed, eng::NumberRule<uint64_t>{"--seed"}, error));
  EXPECT_EQ(seed, 18446744073709551615ull);
}

TEST(ParseNumber, NarrowingToAFloatRefusesWhatWouldBecomeInfinite) {
  float f = 0;
  EXPECT_TRUE(eng::NarrowToFloat(2.5, f));
  EXPECT_EQ(f, 2.5f);
  // Finite as a double but too large for a float, so a plain cast could not keep it.
  EXPECT_FALSE(eng::NarrowToFloat(1e39, f));
  EXPECT_FALSE(eng::NarrowToFloat(-1e300, f));
  EXPECT_FALSE(eng::NarrowToFloat(std::numeric_limits<double>::infinity(), f));
  EXPECT_FALSE(eng::NarrowToFloat(std::numeric_limits<double>::quiet_NaN(), f));
  // Still the value of the one accepted call, after four refusals.
  EXPECT_EQ(f, 2.5f);
}

}  // namespace
