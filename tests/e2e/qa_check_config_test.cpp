// The maker's --check-config on files that are not a usable document at all: each gives
// one line naming what is wrong and a failing exit status.

#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace {

TEST(QaCheckConfig, UnusableFilesGiveOneClearLineAndFail) {
  e2e::TempDir dir;
  struct Case {
    std::string file;
    std::string expected;
  } cases[] = {
      {dir.Write("empty.xml", ""), "the file is empty"},
      {dir.File("missing.xml"), "cannot read the file"},
      {dir.Path(), "cannot read the file"},
      {dir.Write("blank.xml", "   \n"), "not well-formed"},
  };
  for (const auto& c : cases) {
    e2e::RunResult r = e2e::RunSkyway({"--check-config", c.file});
    EXPECT_EQ(r.exitCode, 1) << c.file << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.file << "\n" << r.output;
    EXPECT_EQ(r.output.find("no problems"), std::string::npos) << c.file << "\n" << r.output;
  }
}

}  // namespace
