// The test level as a player meets it through the runner: driven by the autopilot to the
// finish, a fall before the first save point, and a fall after it with a reset.

#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

using e2e::RunSkyway;

class GameplayLevel : public ::testing::Test {
 protected:
  /// Runs level 1 with car K and the autopilot; returns the log's text.
  std::string Run(const std::string& car, double untilSeconds, const char* script = nullptr) {
    std::vector<std::string> args = {"--headless", "--level", "1", "--car", car, "--autopilot",
                                     "--until", std::to_string(untilSeconds), "--log", log_,
                                     "--data-dir", dir_.Path(), "--analytics", analytics_};
    if (script) {
      args.push_back("--script");
      args.push_back(dir_.Write("script.txt", script));
    }
    auto r = RunSkyway(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return e2e::ReadFile(log_);
  }
  std::string Settings() { return RunSkyway({"--print-settings", "--data-dir", dir_.Path()}).output; }

  e2e::TempDir dir_;
  std::string log_ = dir_.File("run.log");
  std::string analytics_ = dir_.File("events.jsonl");
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(GameplayLevel, AutopilotFinishesTheLevelAndEachFinishRaisesTheProgress) {
  for (const char* car : {"1", "2"}) {
    std::string log = Run(car, 120);
    EXPECT_TRUE(Has(log, "[info] scene 'LevelComplete' loaded")) << log;
    EXPECT_TRUE(Has(log, "[info] Level complete")) << log;
    EXPECT_FALSE(Has(log, "LevelFail")) << log;
    std::string events = e2e::ReadFile(analytics_);
    EXPECT_TRUE(Has(events, std::string(R"("name":"LevelComplete_MyEvent","values":{"LevelNumber":1,"CarUnlocked":)") +
                                car + "}}"))
        << events;
  }
  // Fresh store: progress 0, so level 1 raised it to 1 and then to 2.
  EXPECT_TRUE(Has(Settings(), "isLevelUnlocked\tint\t2")) << Settings();
}

TEST_F(GameplayLevel, AFallBeforeTheFirstSavePointEndsInLevelFail) {
  std::string log = Run("1", 20, "0 autopilot off\n0 drive -1 0\n");
  EXPECT_TRUE(Has(log, "[info] scene 'LevelFail' loaded")) << log;
  EXPECT_FALSE(Has(log, "LevelComplete")) << log;
  EXPECT_FALSE(Has(Settings(), "isLevelUnlocked")) << Settings();
}

TEST_F(GameplayLevel, AFallAfterASavePointOffersAResetThatLeadsBackToTheFinish) {
  // Past the first save point the car reverses off the start of the track, the pre-fail
  // page offers its one reset, and the car goes on from the save point.
  std::string log = Run("1", 60,
                        "3 autopilot off\n3 drive -1 0\n"
                        "14 click UI/PreFailPage/ResetBtn\n14.5 drive 0 0\n14.5 autopilot on\n");
  EXPECT_TRUE(Has(log, "click: pressed 'UI/PreFailPage/ResetBtn'")) << log;
  EXPECT_FALSE(Has(log, "LevelFail")) << log;
  EXPECT_TRUE(Has(log, "[info] Level complete")) << log;
}

TEST_F(GameplayLevel, ThePreFailExitLeadsToLevelFail) {
  std::string log = Run("1", 30, "3 autopilot off\n3 drive -1 0\n14 click UI/PreFailPage/ExitBtn\n");
  EXPECT_TRUE(Has(log, "click: pressed 'UI/PreFailPage/ExitBtn'")) << log;
  EXPECT_TRUE(Has(log, "[info] scene 'LevelFail' loaded")) << log;
}

}  // namespace
