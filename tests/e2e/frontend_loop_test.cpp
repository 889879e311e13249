// The whole game loop from the first start, driven through the screens' buttons as a
// player presses them, and the rewarded videos of the showroom and the level grid.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

// Splits the text at newlines and drops them, so an index into the result stands for the order in
// which lines were written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

/// The index of the first line at or after `from` that holds every part, or -1.
int FindLine(const std::vector<std::string>& lines, const std::vector<std::string>& parts, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    bool all = true;
    for (const auto& p : parts) all = all && lines[i].find(p) != std::string::npos;
    if (all) return i;
  }
  return -1;
}

// Looks for the runner's report of a press that took effect; the closing quote keeps a longer path
// with the same beginning from matching.
bool Pressed(const e2e::RunResult& r, const std::string& path) {
  return r.output.find("click: pressed '" + path + "'") != std::string::npos;
}

TEST(FrontendLoopE2E, MenuShowroomLevelOutcomeAndBack) {
  e2e::TempDir dir;
  const std::string script =
      "1 click AdScript/AdCanvas/PrivacyPopup/Panel/AcceptBtn\n"
      "9 click Canvas/MenuPage/PlayBtn\n"
      "10 click Canvas/SelectBtn\n"
      "11 click Canvas/Grid/Level1\n"
      "40 click Canvas/NextBtn\n"
      "42 click Canvas/BackBtn\n";
  // The last click comes at 42 s, so stopping at 44 leaves two seconds for the scene it opens to
  // load and be logged.
  e2e::RunResult r = e2e::RunSkyway({"--headless", "--autopilot", "--data-dir", dir.File("data"), "--script",
                                     dir.Write("loop.txt", script), "--until", "44", "--analytics",
                                     dir.File("a.jsonl")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* path : {"Canvas/MenuPage/PlayBtn", "Canvas/SelectBtn", "Canvas/Grid/Level1", "Canvas/NextBtn",
                           "Canvas/BackBtn"})
    EXPECT_TRUE(Pressed(r, path)) << path << "\n" << r.output;
  // The first and last match differ only when the line occurs at least twice. A menu that never
  // loaded fails too, since both searches then give npos.
  EXPECT_NE(r.output.find("scene 'MenuScene' loaded"), r.output.rfind("scene 'MenuScene' loaded"))
      << "the menu opens again at the end";

  const auto events = Lines(e2e::ReadFile(dir.File("a.jsonl")));
  int at = 0;
  for (const char* name : {"\"My_Menu1\"", "\"My_Upgrade1\"", "\"My_Levelselection1\"", "\"My_InGame1\"",
                           "\"My_LevelComplete1\""}) {
    // Each search starts at the previous hit, which makes the loop check the order as well as the
    // presence. The assertion below must stop on -1 before it is used as the next start index.
    at = FindLine(events, {"\"kind\":\"progression\"", name}, at);
    ASSERT_GE(at, 0) << name << " in order\n" << e2e::ReadFile(dir.File("a.jsonl"));
  }
  // The search starts at the level-complete progression line, so this event must not come before
  // it.
  EXPECT_GE(FindLine(events, {"\"name\":\"LevelComplete_MyEvent\"", "\"LevelNumber\":1", "\"CarUnlocked\":1"}, at), 0)
      << e2e::ReadFile(dir.File("a.jsonl"));
}

TEST(FrontendLoopE2E, OnlyACompletedVideoCountsForTheCars) {
  e2e::TempDir dir;
  const std::string script =
      "1 click AdScript/AdCanvas/PrivacyPopup/Panel/AcceptBtn\n"
      "9 click Canvas/MenuPage/PlayBtn\n"
      "10 click Canvas/NextBtn\n"
      "12 click Canvas/VideoBtn\n"
      "13 ad skip\n"
      "15 click Canvas/VideoBtn\n"
      "16 ad finish\n";
  e2e::RunResult r = e2e::RunSkyway({"--headless", "--data-dir", dir.File("data"), "--script",
                                     dir.Write("cars.txt", script), "--until", "20"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(Pressed(r, "Canvas/VideoBtn")) << r.output;
  const auto lines = Lines(r.output);
  // The number in the text is the command's place in the script, counted from 1: the skip is the
  // fifth command and the finish the seventh. Adding a command above them means changing both
  // strings.
  const int skipped = FindLine(lines, {"script: line 5: ad skip"});
  const int finished = FindLine(lines, {"script: line 7: ad finish"});
  ASSERT_GE(skipped, 0);
  ASSERT_GE(finished, 0);
  const int counted = FindLine(lines, {"watchVideoCar "}, skipped);
  // No count after the skip passes, and so does one that first appears after the finish; a count
  // between the two lines belongs to the skipped video.
  EXPECT_TRUE(counted < 0 || counted > finished) << "a skipped video counts nothing\n" << r.output;
  EXPECT_GE(FindLine(lines, {"watchVideoCar 9"}, finished), 0) << r.output;
  // This search covers the whole log: one finished video leaves 9, and 8 would mean a second
  // count.
  EXPECT_LT(FindLine(lines, {"watchVideoCar 8"}), 0) << "counted once";
}

TEST(FrontendLoopE2E, ACompletedVideoCountsForTheLevels) {
  e2e::TempDir dir;
  const std::string script =
      "1 click AdScript/AdCanvas/PrivacyPopup/Panel/AcceptBtn\n"
      "9 click Canvas/MenuPage/PlayBtn\n"
      "10 click Canvas/SelectBtn\n"
      "12 click Canvas/VideoBtn\n"
      "13 ad finish\n";
  e2e::RunResult r = e2e::RunSkyway({"--headless", "--data-dir", dir.File("data"), "--script",
                                     dir.Write("levels.txt", script), "--until", "16"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(Pressed(r, "Canvas/VideoBtn")) << r.output;
  EXPECT_NE(r.output.find("watch::9"), std::string::npos) << r.output;
  // A second process reads the same data folder, so the count must have been stored on disk and
  // not just logged.
  e2e::RunResult stored = e2e::RunSkyway({"--data-dir", dir.File("data"), "--print-settings"});
  EXPECT_NE(stored.output.find("watchVideoLS\tint\t9"), std::string::npos) << stored.output;
}

}  // namespace
