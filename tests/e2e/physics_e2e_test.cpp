// The stress scene's report and the physics script commands, through the real runner.

#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

TEST(PhysicsE2E, StressSceneReportsItsCounts) {
  e2e::RunResult r = e2e::RunSkyway(
      {"--headless", "--scene", "assets/scenes/bench/stress_level_tenth.json", "--until", "15"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Fifteen virtual seconds give 900 frames at 60 a second and 750 fixed steps at 50 a second. The
  // text after the last comma is left open because the number of calls is not checked here.
  EXPECT_NE(r.output.find("stress: frames 900, fixed steps 750, scheduled calls run "), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find(", trigger entries 100, car z "), std::string::npos) << r.output;
}

TEST(PhysicsE2E, ScriptCommandsAreCheckedAndRun) {
  e2e::TempDir dir;
  struct Case {
    const char* script;
    int exitCode;
    const char* text;
  } cases[] = {
      {"0.5 autopilot on\n1 drive 0.5 -0.25\n1.5 autopilot off\n", 0, "autopilot off"},
      {"0 drive 2 0\n", 2, "line 1"},
      {"0 autopilot maybe\n", 2, "line 1"},
      {"0 drive 1\n", 2, "line 1"},
  };
  for (const Case& c : cases) {
    std::string file = dir.Write("s.txt", c.script);
    e2e::RunResult r = e2e::RunSkyway({"--headless", "--scene", "assets/scenes/bench/stress_level_tenth.json",
                                       "--until", "2", "--script", file});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << c.script << r.output;
  }
}

}  // namespace
