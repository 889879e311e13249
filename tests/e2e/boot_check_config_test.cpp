// The maker's document check, as the runner's --check-config gives it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
  int status = -1;
  std::string out;
};

Outcome CheckConfig(const std::string& file) {
  std::string cmd = std::string(SKYWAY_BIN) + " --check-config '" + file + "' 2>/dev/null";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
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
  auto dir = std::filesystem::temp_directory_path() / ("skyway_check_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string file = (dir / "doc.xml").string();
  std::ofstream(file) << "<VorlixGames>\n"
                         "  <MenuAd MenuAdImageUrl=\"http://x/a.png\" MenuAdImgLink=\"ftp://x\"/>\n"
                         "</VorlixGames>\n";
  Outcome r = CheckConfig(file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(file + ":2: <MenuAd> lacks attribute \"MenuAdImageurl\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file + ":2: <MenuAd> attribute \"MenuAdImgLink\" has the scheme \"ftp\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(file + ":1: missing element <ExitAd>"), std::string::npos) << r.out;

  Outcome missing = CheckConfig((dir / "absent.xml").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("cannot read"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(BootCheckConfig, WarningsAloneNameTheirLineAndPass) {
  auto dir = std::filesystem::temp_directory_path() / ("skyway_check_warn_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string file = (dir / "doc.xml").string();
  std::ifstream in(std::string(SKYWAY_SOURCE_DIR) + "/assets/config/AdsetupXML.xml");
  std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  doc.replace(doc.find("../images/menu_ad.png"), 21, "");
  doc.replace(doc.find("../images/exit_ad.png"), 21, "http://ads.example/exit.png");
  std::ofstream(file) << doc;
  Outcome r = CheckConfig(file);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find(file + ":6: warning: <MenuAd> attribute \"MenuAdImageurl\" is empty"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(file + ":8: warning: <ExitAd> attribute \"ExitAdImgUrl\" uses plain http"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("no problems"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(file + ": menu advert on (with the exit page and the more-games popup); interstitials in turn"),
            std::string::npos)
      << "a document that passes with warnings still gets its summary\n"
      << r.out;
  std::filesystem::remove_all(dir);
}

}  // namespace
