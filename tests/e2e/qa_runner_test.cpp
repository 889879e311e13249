// The runner started with an assets folder that is not one: it stops with one line that
// names the missing build list, not one that blames the list's contents.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace {

TEST(QaRunner, WrongAssetsFolderNamesTheUnreadableBuildList) {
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

}  // namespace
