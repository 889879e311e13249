// The shipped levels as the runner plays them: each one driven by the autopilot ends in
// LevelComplete within its par time and a half, with no fall and no reset; and the level
// and car prefabs are what the level files expand to (the expander also refuses a level that
// breaks the rules of the set: level 1 without hazards, a save point from level 3 on, a sky
// of its own for every level).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/wait.h>
#include <string>
#include <utility>

#include "e2e_support.h"

namespace {

struct LevelRun {
  int level;
  int car;
};

// Pads the number to two digits, so 4 gives level04.json. The path is relative, so the tests have
// to run from the top of the source tree.
std::string LevelFile(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "assets/levels/level%02d.json", level);
  return name;
}

/// Seconds of the first log line that holds `text`, or -1.
double FirstTime(const std::string& log, const std::string& text) {
  // The stamp is accepted only at the start of a line. The search goes back from the match to the
  // preceding line break, or to the start of the log when the match is on its first line.
  static const std::regex stamp(R"(^\[t=([0-9.]+)\])");
  size_t at = log.find(text);
  if (at == std::string::npos) return -1;
  size_t lineStart = log.rfind('\n', at);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  std::smatch m;
  std::string line = log.substr(lineStart, at - lineStart);
  if (!std::regex_search(line, m, stamp)) return -1;
  return std::stod(m[1]);
}

class ContentLevel : public ::testing::TestWithParam<LevelRun> {};

TEST_P(ContentLevel, AutopilotFinishesWithinParAndAHalfWithoutAReset) {
  const LevelRun run = GetParam();
  // With exceptions off, a malformed file gives a discarded value, so the next check can fail with
  // the file's name.
  nlohmann::json level = nlohmann::json::parse(e2e::ReadFile(LevelFile(run.level)), nullptr, false);
  ASSERT_FALSE(level.is_discarded()) << LevelFile(run.level);
  ASSERT_TRUE(level.contains("par") && level["par"].is_number()) << LevelFile(run.level);
  const double par = level["par"].get<double>();

  e2e::TempDir dir;
  const std::string log = dir.File("run.log");
  // 300 seconds is the cut-off for an autopilot that gets stuck. Such a run still exits normally
  // and is caught by the missing LevelComplete line.
  auto r = e2e::RunSkyway({"--headless", "--level", std::to_string(run.level), "--car", std::to_string(run.car),
                           "--autopilot", "--until", "300", "--log", log, "--data-dir", dir.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string text = e2e::ReadFile(log);
  const double done = FirstTime(text, "scene 'LevelComplete' loaded");
  ASSERT_GE(done, 0) << "level " << run.level << " car " << run.car << " never finished:\n" << text;
  // A par of 60, for example, allows 90 seconds. The time is the log's own stamp, so whatever
  // passes before the level begins counts as well.
  EXPECT_LE(done, par * 1.5) << "level " << run.level << " car " << run.car << " took " << done << " s, par "
                             << par;
  // Reaching the end is not enough: a run that failed or pressed reset on the way would leave one
  // of these names in the log.
  EXPECT_EQ(text.find("LevelFail"), std::string::npos) << text;
  EXPECT_EQ(text.find("ResetBtn"), std::string::npos) << text;
  EXPECT_EQ(text.find("GameScene:"), std::string::npos) << text;  // no start-up or respawn error
}

// All ten levels run with car 1, and the first and last also with car 5, which makes twelve runs.
std::vector<LevelRun> AllRuns() {
  std::vector<LevelRun> runs;
  for (int n = 1; n <= 10; ++n) runs.push_back({n, 1});
  runs.push_back({1, 5});
  runs.push_back({10, 5});
  return runs;
}

// Gives names such as Level10Car5, unique because no level and car pair occurs twice.
INSTANTIATE_TEST_SUITE_P(Shipped, ContentLevel, ::testing::ValuesIn(AllRuns()),
                         [](const ::testing::TestParamInfo<LevelRun>& info) {
                           return "Level" + std::to_string(info.param.level) + "Car" + std::to_string(info.param.car);
                         });

/// Output and exit status of a command run through the shell.
std::pair<std::string, int> Capture(const std::string& cmd) {
  FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
  if (!pipe) return {"popen failed", -1};
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(ContentFiles, TheLevelAndCarPrefabsAreWhatTheLevelFilesExpandTo) {
  auto [out, rc] = Capture("python3 tools/levelgen/levelgen.py --check");
  EXPECT_EQ(rc, 0) << "assets/levels changed without regenerating: run make levels\n" << out;
}

struct BrokenScene {
  const char* from;  // text in the shipped GameScene.json
  const char* to;
  const char* error;
};

class ContentSceneErrors : public ::testing::TestWithParam<BrokenScene> {};

// The level scene is hand-written: the expander never rewrites it, so it must say what
// the scene lacks for the generated prefabs to be played.
TEST_P(ContentSceneErrors, TheExpanderNamesWhatTheHandWrittenSceneLacks) {
  const BrokenScene c = GetParam();
  e2e::TempDir dir;
  std::string text = e2e::ReadFile("assets/scenes/GameScene.json");
  size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << "GameScene.json no longer holds " << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  const std::string scene = dir.File("GameScene.json");
  std::ofstream(scene, std::ios::trunc) << text;

  auto [out, rc] = Capture("python3 tools/levelgen/levelgen.py --check --scene " + scene);
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find(c.error), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSceneErrors,
    ::testing::Values(
        BrokenScene{R"("prefab": "prefabs/levels/level_03")", R"("prefab": "hammer")",
                    "lacks an instance of the generated prefab 'prefabs/levels/level_03'"},
        BrokenScene{R"("prefab": "prefabs/cars/car_5")", R"("prefab": "car_look_5")",
                    "lacks an instance of the generated prefab 'prefabs/cars/car_5'"},
        BrokenScene{R"("name": "sunset")", R"("name": "sunrise")", "GameManager.skyBoxMaterials must be"},
        BrokenScene{R"("Levels/Level10")", R"("Levels/Level1")", "GameManager.myLevels must be"}));

// One way to spoil a shipped level: a text swap and a part of the message that the expander must
// give for it.
struct BrokenLevel {
  const char* file;
  const char* from;  // text in the shipped file
  const char* to;    // what each occurrence becomes
  const char* error;
};

class ContentLevelErrors : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(ContentLevelErrors, TheExpanderRefusesABrokenLevelAndSaysWhy) {
  const BrokenLevel c = GetParam();
  e2e::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator("assets/levels"))
    if (entry.path().extension() == ".json")
      std::filesystem::copy_file(entry.path(), dir.Path() + "/" + entry.path().filename().string());
  const std::string path = dir.File(c.file);
  std::string text = e2e::ReadFile(path);
  size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.file << " no longer holds " << c.from;
  for (; at != std::string::npos; at = text.find(c.from, at + std::string(c.to).size()))
    text.replace(at, std::string(c.from).size(), c.to);
  std::ofstream(path, std::ios::trunc) << text;

  auto [out, rc] = Capture("python3 tools/levelgen/levelgen.py --check --levels " + dir.Path());
  EXPECT_EQ(rc, 2) << out;
  EXPECT_NE(out.find(c.error), std::string::npos) << out;
}

// Each case breaks one level in its own way, from an unknown piece type to a hazard list that
// promises a platform the level does not have. The swaps depend on the exact spelling and spacing
// in the level files, so reformatting those files means updating the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLevelErrors,
    ::testing::Values(
        BrokenLevel{"level04.json", R"("type": "hammers")", R"("type": "loop")",
                    "level 4: piece 9 has an unknown type 'loop'"},
        BrokenLevel{"level01.json", R"({"type": "straight", "length": 40})",
                    R"({"type": "hammers", "count": 2})", "level 1 teaches the controls and holds no hazard"},
        BrokenLevel{"level05.json", R"("type": "savepoint")", R"("type": "sign")", "level 5: no save point"},
        BrokenLevel{"level03.json", R"({"type": "finish"})", R"({"type": "straight", "length": 10})",
                    "level 3: no finish"},
        BrokenLevel{"level03.json", R"("gap": 32)", R"("gap": 8)", "a platform gap must be longer than the platform"},
        BrokenLevel{"level06.json", R"("type": "obstacles")", R"("type": "straight", "length": 5, "x": 0})",
                    "level06.json:"},
        BrokenLevel{"level02.json", R"("hazards": ["ramp", "jump"])", R"("hazards": ["ramp", "jump", "platform"])",
                    "level 2: the level should show a platform but has none"}));

}  // namespace
