/*
 * Pins down how text from the configuration turns into whole numbers, floats and
 * underscore-separated lists. The cases are tables of input, expected success and expected value,
 * and the output variable is filled beforehand to show what a failed parse does to it.
 */
#include "remoteconfig/config_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// When ok is false, value is ignored and the output must keep its earlier content.
struct IntCase {
  std::string text;
  bool ok;
  int value;
};

TEST(ConfigNumbers, IntegersAsThePlatformParserTakesThem) {
  // The lowest 32-bit value is written as -2147483647 - 1 because 2147483648 alone does not fit an
  // int. The last row is a full-width digit, which does not count as a number.
  const std::vector<IntCase> cases = {
      {"1", true, 1},           {" 42 ", true, 42},          {"\t-7\n", true, -7},
      {"+3", true, 3},          {"0", true, 0},               {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0}, {"99999999999999999999", false, 0},
      {"", false, 0},           {" ", false, 0},              {"-", false, 0},
      {"1.0", false, 0},        {"1e3", false, 0},            {"0x10", false, 0},
      {"1 2", false, 0},        {"--1", false, 0},            {"+-1", false, 0},
      {"abc", false, 0},        {"1,000", false, 0},          {"１", false, 0},
  };
  for (const auto& c : cases) {
    int v = -99;
    EXPECT_EQ(config::ParseInt32(c.text, v), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(v, c.ok ? c.value : -99) << "a failed parse leaves the value alone: '" << c.text << "'";
  }
}

TEST(ConfigNumbers, FloatsAsThePlatformParserTakesThem) {
  struct Case {
    std::string text;
    bool ok;
    float value;
  };
  // Too small and too large differ: 1e-60 rounds to 0 and succeeds, while 1e39 lies above the
  // float maximum of about 3.4e38 and fails.
  const std::vector<Case> cases = {
      {"2.5", true, 2.5f},  {" -0.5 ", true, -0.5f}, {"+3", true, 3.0f},  {".5", true, 0.5f},
      {"5.", true, 5.0f},   {"1e2", true, 100.0f},   {"1E-2", true, 0.01f}, {"1e-60", true, 0.0f},
      {"", false, 0},       {".", false, 0},         {"e5", false, 0},    {"1e", false, 0},
      {"nan", false, 0},    {"inf", false, 0},       {"Infinity", false, 0}, {"0x1p3", false, 0},
      {"1e39", false, 0},   {"1,5", false, 0},       {"2.5s", false, 0},  {"- 1", false, 0},
  };
  for (const auto& c : cases) {
    float v = -99;
    EXPECT_EQ(config::ParseFloat32(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
}

// An empty piece fails the whole list, so "3_6_" yields nothing rather than {3, 6}. Blanks around
// a piece are allowed.
TEST(ConfigNumbers, ListRuleSplitsAtEveryUnderscore) {
  struct Case {
    std::string text;
    bool ok;
    std::vector<float> values;
  };
  const std::vector<Case> cases = {
      {"3_6_9", true, {3, 6, 9}},
      {"2_0_1", true, {2, 0, 1}},
      {"1", true, {1}},
      {"0_1_2_0", true, {0, 1, 2, 0}},
      {" 3 _ 6 ", true, {3, 6}},
      {"0.5_3", true, {0.5f, 3}},
      {"", false, {}},
      {"3_6_", false, {}},
      {"_3", false, {}},
      {"3__6", false, {}},
      {"3,6,9", false, {}},
      {"3-6-9", false, {}},
      {"3_x_9", false, {}},
  };
  for (const auto& c : cases) {
    // The old entry shows both outcomes: success replaces the content instead of appending to it,
    // and failure leaves {42} untouched.
    std::vector<float> out = {42};
    EXPECT_EQ(config::ParseNumberList(c.text, out), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(out, c.ok ? c.values : std::vector<float>{42}) << "'" << c.text << "'";
  }
}

}  // namespace
