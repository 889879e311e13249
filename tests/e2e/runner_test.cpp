#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

using e2e::RunBench;
using e2e::RunSkyway;

TEST(Runner, DemoSceneShowsCallsWaitsAndTheFreezeAtTheirVirtualTimes) {
  e2e::TempDir dir;
  std::string log = dir.File("out.log");
  auto r = RunBench({"--headless", "--scene", "assets/scenes/dev/demo.json", "--until", "5",
                      "--log", log, "--data-dir", dir.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = e2e::ReadFile(log);
  for (const char* line : {
           "[t=0.517] [info] demo: scheduled call at scaled 0.517",
           "[t=1.017] [info] demo: routine waited 1 s of scaled time (scaled 1.017)",
           "[t=2.017] [info] demo: time scale 0 at scaled 2.017",
           // scaled time stood still for the second of unscaled time the freeze lasted
           "[t=3.017] [info] demo: time scale 1 again at scaled 2.017",
           "[t=4.017] [info] demo: routine waited 3 s of scaled time (scaled 3.017)",
       })
    EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
}

TEST(Runner, TwoRunsWithTheSameSeedAndScriptLogTheSame) {
  e2e::TempDir dir;
  std::vector<std::string> args = {"--headless", "--scene", "assets/scenes/dev/demo.json",
                                   "--until", "3", "--seed", "7", "--data-dir", dir.Path()};
  auto a = e2e::RunBench(args), b = e2e::RunBench(args);
  EXPECT_EQ(a.output, b.output);
}

struct BadRun {
  const char* what;
  std::vector<std::string> args;
  const char* script;  // written to a file and passed with --script when not null
  int exitCode;
  const char* message;
  const char* scene = nullptr;  // written to a file and passed with --scene when not null
};

class RunnerBadInput : public ::testing::TestWithParam<BadRun> {};

TEST_P(RunnerBadInput, ExitsWithTheDocumentedCodeAndSaysWhy) {
  e2e::TempDir dir;
  std::vector<std::string> args = GetParam().args;
  for (auto& a : args)
    if (a == "$DIR") a = dir.Path();
  if (GetParam().script) args.insert(args.end(), {"--script", dir.Write("s.txt", GetParam().script)});
  if (GetParam().scene) args.insert(args.end(), {"--scene", dir.Write("broken.json", GetParam().scene)});
  auto r = RunSkyway(args);
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerBadInput,
    ::testing::Values(
        BadRun{"unknown option", {"--headless", "--fly"}, nullptr, 2, "unknown option '--fly'"},
        BadRun{"bad number", {"--headless", "--until", "soon"}, nullptr, 2, "--until needs a number"},
        BadRun{"until nan", {"--headless", "--until", "nan"}, nullptr, 2,
               "--until needs a number of seconds >= 0, not 'nan'"},
        BadRun{"until hex", {"--headless", "--until", "0x10"}, nullptr, 2, "--until needs a number of seconds"},
        BadRun{"until past a double", {"--headless", "--until", "1e400"}, nullptr, 2, "not '1e400'"},
        BadRun{"level past the last", {"--headless", "--level", "11"}, nullptr, 2,
               "--level needs a whole number from 1 to 10, not '11'"},
        BadRun{"level far past the last", {"--headless", "--level", "10000"}, nullptr, 2,
               "--level needs a whole number from 1 to 10, not '10000'"},
        BadRun{"car past the last", {"--headless", "--car", "6"}, nullptr, 2,
               "--car needs a whole number from 1 to 5, not '6'"},
        BadRun{"fill above one", {"--headless", "--ad-fill", "1.5"}, nullptr, 2,
               "--ad-fill needs a number from 0 to 1, not '1.5'"},
        BadRun{"negative seed", {"--headless", "--seed", "-1"}, nullptr, 2, "--seed needs a whole number, not '-1'"},
        BadRun{"option without its value", {"--headless", "--until"}, nullptr, 2, "--until needs a value"},
        BadRun{"bad script line", {"--headless", "--data-dir", "$DIR"}, "1 pause\n2 dance\n", 2,
               "line 2: unknown command 'dance'"},
        BadRun{"bad script time", {"--headless", "--data-dir", "$DIR"}, "later quit\n", 2,
               "line 1: bad time 'later'"},
        BadRun{"broken scene file", {"--headless", "--until", "1", "--data-dir", "$DIR"}, nullptr, 1,
               "unknown component 'NoSuchThing'", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})"},
        BadRun{"scene with a type error", {"--headless", "--until", "1", "--data-dir", "$DIR"}, nullptr, 1,
               "broken.json: object 'A': field 'children': entry 1 is not an object",
               R"({"objects": [{"name": "A", "children": ["x"]}]})"},
        BadRun{"scene with a number past a double", {"--headless", "--until", "1", "--data-dir", "$DIR"}, nullptr,
               1, "broken.json: object 'A': field 'position'", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"},
        BadRun{"scene not in the build", {"--headless", "--scene", "Nowhere", "--data-dir", "$DIR"}, nullptr,
               1, "scene 'Nowhere' is not in the build"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(Runner, ScriptQuitEndsTheRunEarly) {
  e2e::TempDir dir;
  auto r = RunBench({"--headless", "--scene", "assets/scenes/dev/demo.json", "--until", "100",
                      "--script", dir.Write("s.txt", "1.5 quit\n"), "--data-dir", dir.Path()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("[t=1.500] [info] app: quit requested"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("routine waited 2 s"), std::string::npos) << r.output;
}

TEST(Runner, ARelativeAssetsFolderStillBootsWithTheBundledConfiguration) {
  // The tests run in the repository folder, so "assets" is the bundled folder named
  // relative to the working folder, as a player typing the option would.
  e2e::TempDir dir;
  auto r = RunSkyway({"--headless", "--assets", "assets", "--until", "8", "--data-dir", dir.Path()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("configuration download failed"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("check menu ad after 3 sec when xml loaded"), std::string::npos) << r.output;
  EXPECT_NE(e2e::ReadFile(dir.File("AdsetupXML.xml")).find("<VorlixGames>"), std::string::npos);
}

// An assets folder that is not one: the run stops with one line that names the missing
// build list, not one that blames the list's contents.
TEST(Runner, WrongAssetsFolderNamesTheUnreadableBuildList) {
  e2e::TempDir dir;
  e2e::RunResult r =
      e2e::RunSkyway({"--headless", "--data-dir", dir.File("data"), "--assets", dir.File("nowhere"), "--until", "1"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot read the build list " + dir.File("nowhere") + "/scenes/build.json"),
            std::string::npos)
      << r.output;

  // A build list that exists but holds no scene list still gets the contents message.
  std::filesystem::create_directories(dir.File("assets/scenes"));
  dir.Write("assets/scenes/build.json", "{\"levels\": []}");
  r = e2e::RunSkyway({"--headless", "--data-dir", dir.File("data"), "--assets", dir.File("assets"), "--until", "1"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("a build list needs a \"scenes\" list of names"), std::string::npos) << r.output;
}

// The golden check of determinism: a session of the game itself (a level on autopilot,
// its outcome screen, the showroom and the level grid, the level again, the menu) run
// twice with the same seed and script writes the same log and analytics, byte for byte.
// It starts in the level: the boot's configuration download is a real transfer whose
// hand-over frame follows the wall clock, so a loaded machine moves it by a frame.
TEST(Runner, AWholeSessionIsByteIdenticalForTheSameSeedAndScript) {
  e2e::TempDir dir;
  const std::string script = dir.Write("session.txt",
                                       "25 click Canvas/NextBtn\n"
                                       "26 click Canvas/SelectBtn\n"
                                       "27 click Canvas/Grid/Level1\n"
                                       "50 click Canvas/NextBtn\n"
                                       "52 click Canvas/BackBtn\n");
  std::string logs[2], events[2];
  for (int run = 0; run < 2; ++run) {
    // The same data folder path both times, started empty, so paths in the log agree too.
    std::filesystem::remove_all(dir.File("data"));
    const std::string log = dir.File("run" + std::to_string(run) + ".log");
    const std::string analytics = dir.File("run" + std::to_string(run) + ".jsonl");
    auto r = RunSkyway({"--headless", "--level", "1", "--car", "1", "--autopilot", "--seed", "7", "--data-dir",
                        dir.File("data"), "--script", script, "--until", "55", "--log", log, "--analytics",
                        analytics});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    logs[run] = e2e::ReadFile(log);
    events[run] = e2e::ReadFile(analytics);
  }
  ASSERT_NE(logs[0].rfind("scene 'LevelComplete' loaded"), logs[0].find("scene 'LevelComplete' loaded")) << logs[0];
  ASSERT_NE(logs[0].find("scene 'MenuScene' loaded"), std::string::npos) << logs[0];
  ASSERT_NE(events[0].find("LevelComplete_MyEvent"), std::string::npos) << events[0];
  EXPECT_TRUE(logs[0] == logs[1]) << "the logs of the two runs differ";
  EXPECT_TRUE(events[0] == events[1]) << "the analytics of the two runs differ";
}

}  // namespace
