#include <gtest/gtest.h>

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

}  // namespace
