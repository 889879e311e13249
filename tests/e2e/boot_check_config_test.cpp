// The maker's document check, as the runner's --check-config gives it.

#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

// The check's report goes to standard output; the run's log lines are not part of it.
Outcome CheckConfig(const std::string& file) {
  // Each call starts the runner afresh, so no state carries over from one checked document to the
  // next.
  e2e::RunResult r = e2e::RunSkyway({"--check-config", file});
  return {r.exitCode, r.output};
}

TEST(BootCheckConfig, BundledDocumentPasses) {
  Outcome r = CheckConfig(std::string(SKYWAY_SOURCE_DIR) + "/assets/config/AdsetupXML.xml");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("no problems"), std::string::npos) << r.out;
  // Then one line of what the document switches on, for the maker to read before publishing.
  EXPECT_NE(r.out.find("/assets/config/AdsetupXML.xml: menu advert on (with the exit page and the more-games "
                       "popup); interstitials in turn Admob, VideoNet, internal, at least 30 s apart, from the 2nd "
                       "game start, 1.5 s after a level complete and 1.5 s after a level fail; rate prompt after "
                       "levels 2, 5 and 8; share prompt after levels 3, 6 and 9; internal adverts on; more-games "
                       "icons shown\n"),
            std::string::npos)
      << r.out;
}

TEST(BootCheckConfig, PrintsOneLinePerProblemWithItsLineAndFails) {
  e2e::TempDir dir;
  std::string file = dir.Write("doc.xml",
                               "<VorlixGames>\n"
                               "  <MenuAd MenuAdImageUrl=\"http://x/a.png\" MenuAdImgLink=\"ftp://x\"/>\n"
                               "</VorlixGames>\n");
  Outcome r = CheckConfig(file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(file + ":2: <MenuAd> lacks attribute \"MenuAdImageurl\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file + ":2: <MenuAd> attribute \"MenuAdImgLink\" has the scheme \"ftp\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(file + ":1: missing element <ExitAd>"), std::string::npos) << r.out;

}

// Files that are not a usable document at all: each gives one line naming what is wrong
// and a failing exit status, never "no problems".
TEST(BootCheckConfig, UnusableFilesGiveOneClearLineAndFail) {
  e2e::TempDir dir;
  // The four cases fail at different stages: a file of no bytes, a path with no file, a directory
  // in place of a file, and a file of blanks that can be read but holds no root element.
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
    Outcome r = CheckConfig(c.file);
    EXPECT_EQ(r.status, 1) << c.file << "\n" << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.file << "\n" << r.out;
    // The exit status alone would not catch a report that fails and still claims success in its
    // text.
    EXPECT_EQ(r.out.find("no problems"), std::string::npos) << c.file << "\n" << r.out;
  }
}

TEST(BootCheckConfig, WarningsAloneNameTheirLineAndPass) {
  e2e::TempDir dir;
  // The bundled document passes with "no problems", so the warnings expected below come from the
  // two edits alone.
  std::string doc = e2e::ReadFile(std::string(SKYWAY_SOURCE_DIR) + "/assets/config/AdsetupXML.xml");
  doc.replace(doc.find("../images/menu_ad.png"), 21, "");
  doc.replace(doc.find("../images/exit_ad.png"), 21, "http://ads.example/exit.png");
  std::string file = dir.Write("doc.xml", doc);
  Outcome r = CheckConfig(file);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(file + ":6: warning: <MenuAd> attribute \"MenuAdImageurl\" is empty"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(file + ":8: warning: <ExitAd> attribute \"ExitAdImgUrl\" uses plain http"), std::string::npos)
      << r.out;
  // Warnings keep the exit status at 0 but still rule out the "no problems" line, so a script that
  // looks just at the status will not notice them.
  EXPECT_EQ(r.out.find("no problems"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file + ": menu advert on (with the exit page and the more-games popup); interstitials in turn"),
            std::string::npos)
      << "a document that passes with warnings still gets its summary\n"
      << r.out;
}

}  // namespace
