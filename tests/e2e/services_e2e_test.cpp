/*
 * Runs the built program with chosen command lines and checks what it leaves behind: exit code,
 * output, log, settings database and analytics file. The tests work in temporary folders of their
 * own, passed as the data folder, so no settings carry over between them. Inputs such as a filled
 * store, a script or an altered configuration are written there before the run, and results are
 * read once it has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_support.h"
#include "platform/services/sqlite_settings_store.h"

namespace {

using e2e::RunBench;
using e2e::RunSkyway;

TEST(ServicesRun, PrintSettingsListsTheStoreSortedAndExits) {
  e2e::TempDir dir;
  {
    // The inner block destroys this store before the run starts, so the test holds no store object
    // on settings.db while the program reads it.
    eng::SqliteSettingsStore s(dir.File("settings.db"));
    s.Open();
    s.SetString("isShare", "false");
    s.SetInt("firstTime", 1);
    s.SetFloat("volume", 0.5f);
  }
  auto r = RunSkyway({"--print-settings", "--data-dir", dir.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The keys were written as isShare, firstTime, volume, so the expected order differs from the
  // order of writing.
  EXPECT_EQ(r.output, "firstTime\tint\t1\nisShare\tstring\tfalse\nvolume\tfloat\t0.5\n");

  e2e::TempDir empty;
  r = RunSkyway({"--print-settings", "--data-dir", empty.Path()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "");
}

TEST(ServicesRun, ScriptCommandsSwitchTheNetworkAndActOnAdverts) {
  e2e::TempDir dir;
  std::string script = dir.Write("s.txt", "0.5 offline\n1 online\n1.5 ad close\n");
  std::string log = dir.File("out.log");
  std::string analytics = dir.File("a.jsonl");
  auto r = RunBench({"--headless", "--scene", "assets/scenes/dev/demo.json", "--until", "2", "--script", script,
                      "--log", log, "--analytics", analytics, "--data-dir", dir.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = e2e::ReadFile(log);
  for (const char* line : {"[info] network: offline (script)", "[info] network: online (script)",
                           "[warning] script: ad close: no advert that can close is showing"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_TRUE(std::filesystem::exists(analytics));
  EXPECT_TRUE(std::filesystem::exists(dir.File("settings.db")));
}

TEST(ServicesRun, AnAnalyticsFileThatCannotBeWrittenEndsTheRun) {
  e2e::TempDir dir;
  auto r = RunBench({"--headless", "--scene", "assets/scenes/dev/demo.json", "--until", "1", "--analytics",
                      dir.File("no/such/dir/a.jsonl"), "--data-dir", dir.Path()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("cannot write the analytics file"), std::string::npos) << r.output;
}

}  // namespace

// A character reference for a newline in a configuration value once wrote a whole forged
// line into the log, one that tests and tools would take for the game's own.
TEST(ServicesRun, AConfigurationValueCannotForgeALineOfTheLog) {
  e2e::TempDir dir;
  std::string doc = e2e::ReadFile("assets/config/AdsetupXML.xml");
  const std::string id = "3f2c9a1e-5b7d-4e60-9c84-1d2e3f4a5b6c";
  size_t at = doc.find(id);
  ASSERT_NE(at, std::string::npos);
  // The references are plain text in the file; they become a newline, a carriage return, U+0085
  // and U+2028 only when the XML is parsed.
  doc.replace(at, id.size(), "x&#10;[t=1.000] [info] Level progress 2 after level 1&#13;&#x85;&#x2028;y");
  std::string config = dir.Write("forged.xml", doc);
  std::string log = dir.File("out.log");
  auto r = RunSkyway({"--headless", "--until", "2", "--config-url", config, "--log", log, "--data-dir", dir.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = e2e::ReadFile(log);
  EXPECT_EQ(text.find("\n[t=1.000] [info] Level progress"), std::string::npos) << text;
  // The value has to stay on one line: its line breaks appear as visible escapes, and the only
  // real newline comes after the y.
  EXPECT_NE(text.find("one signal ID________x\\n[t=1.000] [info] Level progress 2 after level 1\\r\\u0085\\u2028y\n"),
            std::string::npos)
      << text;
}
