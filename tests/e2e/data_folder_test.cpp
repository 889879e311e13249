// Two real runners on one data folder: the second says the folder is in use and ends.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "e2e_support.h"
#include "platform/services/sqlite_settings_store.h"

namespace {

TEST(DataFolder, ASecondGameOnAFolderInUseSaysWhoHasItAndEndsWithItsOwnStatus) {
  e2e::TempDir dir;
  std::string data = dir.File("data");
  int owner = e2e::StartSkyway({"--headless", "--scene", "MenuScene", "--data-dir", data},
                               dir.File("owner.out"));
  ASSERT_GT(owner, 0);
  bool holds = e2e::WaitFor([&] { return e2e::ReadFile(data + "/skyway.lock") == std::to_string(owner) + "\n"; }, 30);
  if (!holds) kill(owner, SIGKILL);
  ASSERT_TRUE(holds) << e2e::ReadFile(dir.File("owner.out"));

  auto second = e2e::RunSkyway({"--headless", "--until", "1", "--data-dir", data});
  EXPECT_EQ(second.exitCode, 3) << second.output;
  EXPECT_NE(second.output.find("the data folder " + data + " is in use by another running game (process " +
                               std::to_string(owner) + ")"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("Load Menu"), std::string::npos) << "the second game must not start";

  // Reading the store beside the running game still works.
  auto print = e2e::RunSkyway({"--print-settings", "--data-dir", data});
  EXPECT_EQ(print.exitCode, 0) << print.output;

  // The lock goes with its owner, however it ends.
  kill(owner, SIGKILL);
  EXPECT_EQ(e2e::WaitSkyway(owner, 30), 128 + SIGKILL);
  auto after = e2e::RunSkyway({"--headless", "--scene", "MenuScene", "--until", "1",
                               "--data-dir", data});
  EXPECT_EQ(after.exitCode, 0) << after.output;
}

TEST(DataFolder, HelpDocumentsTheExitStatusOfAFolderInUse) {
  auto r = e2e::RunSkyway({"--help"});
  EXPECT_NE(r.output.find("3 when another running game uses the same data folder"), std::string::npos) << r.output;
}

}  // namespace
