// The stress scene's report and the physics script commands, through the real runner (in
// skyway-bench, which carries the stress components), and skyway without them.

#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

TEST(PhysicsE2E, StressSceneReportsItsCounts) {
  e2e::RunResult r = e2e::RunBench(
      {"--headless", "--scene", "assets/scenes/bench/stress_level_tenth.json", "--until", "15"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Over 15 simulated seconds, 900 frames is 60 a second and 750 fixed steps is 50 a second, so a
  // change to --until must scale both. The match stops before the number of scheduled calls, which
  // is left free.
  EXPECT_NE(r.output.find("stress: frames 900, fixed steps 750, scheduled calls run "), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find(", trigger entries 100, car z "), std::string::npos) << r.output;
}

TEST(PhysicsE2E, ScriptCommandsAreCheckedAndRun) {
  e2e::TempDir dir;
  // The valid script's last command falls at 1.5 s, so the run must last beyond that for its text
  // to appear. The refused ones cover a value out of range, an unknown word and a missing second
  // number.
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
    e2e::RunResult r = e2e::RunBench({"--headless", "--scene", "assets/scenes/bench/stress_level_tenth.json",
                                       "--until", "2", "--script", file});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << c.script << r.output;
  }
}

TEST(PhysicsE2E, TheGameRefusesWorkloadScenesAndNamesTheBenchRunner) {
  e2e::TempDir dir;
  // The last path leaves out the assets/ prefix, so the refusal has to hold for both spellings.
  for (const char* scene : {"assets/scenes/bench/stress_level.json", "assets/scenes/dev/demo.json",
                            "scenes/dev/render_demo.json"}) {
    e2e::RunResult r = e2e::RunSkyway({"--headless", "--scene", scene, "--until", "1", "--data-dir", dir.Path()});
    EXPECT_EQ(r.exitCode, 1) << scene << r.output;
    EXPECT_NE(r.output.find(" is a workload scene, not part of the game: run it with skyway-bench"),
              std::string::npos)
        << scene << r.output;
  }
}

TEST(PhysicsE2E, TheGameProgramHoldsNoWorkloadOrDevComponent) {
  e2e::RunResult r = e2e::RunProgram("nm", {"-C", SKYWAY_BIN});
  // RunProgram's child exits with 127 when exec fails, which is how a missing tool shows up here.
  if (r.exitCode == 127) GTEST_SKIP() << "nm is not installed";
  ASSERT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
  // Without a symbol known to be there, an empty listing would pass all the absence checks below.
  ASSERT_NE(r.output.find("VorlixXMLReader"), std::string::npos) << "nm listed no game symbols";
  for (const char* name : {"StressLevel", "ConstantDrive", "TriggerCounter", "DelayedAnimatorStart",
                           "DevSceneFiller", "DevDemo"})
    EXPECT_EQ(r.output.find(name), std::string::npos) << name << " is linked into skyway";
  // Finding StressLevel here shows that nm still prints that name, so its absence from skyway
  // means something.
  r = e2e::RunProgram("nm", {"-C", SKYWAY_BENCH_BIN});
  EXPECT_NE(r.output.find("StressLevel"), std::string::npos) << "skyway-bench lost the stress components";
}

TEST(PhysicsE2E, TheBenchRunnerLinksNoWindowLibraryEither) {
  // The peer comparisons time its headless runs against the game's; a window library
  // loaded at start would tilt them.
  e2e::RunResult r = e2e::RunProgram("ldd", {SKYWAY_BENCH_BIN});
  if (r.exitCode == 127) GTEST_SKIP() << "ldd is not installed";
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_NE(r.output.find("libc.so"), std::string::npos) << r.output;
  // ldd also lists indirect dependencies, but not libraries opened later with dlopen. The names
  // carry no version, so any version matches.
  for (const char* lib : {"libSDL2", "libepoxy", "libGL", "libfreetype", "libfontconfig"})
    EXPECT_EQ(r.output.find(lib), std::string::npos) << lib << "\n" << r.output;
}

}  // namespace
