/*
 * Checks the configuration checker: which documents it accepts, which faults it finds, and the
 * line and wording it gives for them. Documents come from the shared test table or are edited from
 * the good one, and the resulting problems are flattened to text, so an empty string means nothing
 * was reported.
 */
#include "remoteconfig/config_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "remoteconfig/config_documents.h"

namespace {

std::string Report(const std::vector<config::Problem>& problems) {
  std::string out;
  for (const auto& p : problems) out += std::to_string(p.line) + ": " + p.message + "\n";
  return out;
}

TEST(ConfigCheck, GoodAndBundledDocumentsAreClean) {
  EXPECT_EQ(Report(config::CheckDocument(testdocs::Good())), "");
  std::ifstream in(std::string(SKYWAY_SOURCE_DIR) + "/assets/config/AdsetupXML.xml");
  std::stringstream bundled;
  bundled << in.rdbuf();
  // Stops here if the bundled file could not be read; otherwise the checker would complain about
  // an empty text and hide the real cause.
  ASSERT_FALSE(bundled.str().empty());
  EXPECT_EQ(Report(config::CheckDocument(bundled.str())), "");
}

TEST(ConfigCheck, AcceptsWhatTheFormatAllows) {
  // Other order, extra elements and attributes, a second copy of an element, blanks and
  // signs around numbers, MenuAdActive 2.
  std::string doc = testdocs::GoodWith("<VorlixGames>", "<VorlixGames version=\"2\"><Extra a=\"b\"/>");
  // 12 is the length of "<OneSignalId", so only the start of the tag is replaced.
  doc.replace(doc.find("<OneSignalId"), 12, "<OneSignalId extra=\"1\"");
  std::string moved = testdocs::Good();
  std::string line = "  <ShowAdFrom showAdFromIndex=\"3\"/>\n";
  moved.erase(moved.find(line), line.size());
  // The second copy holds "x", which is no number. The document still passes, so the first copy is
  // the one that counts.
  moved.insert(moved.find("  <MenuAd"), "  <ShowAdFrom showAdFromIndex=\" +3 \"/>\n  <ShowAdFrom showAdFromIndex=\"x\"/>\n");
  for (const std::string& d : {doc, moved, testdocs::Good("2")})
    EXPECT_EQ(Report(config::CheckDocument(d)), "") << d;
}

TEST(ConfigCheck, FindsEveryFaultOfTheBrokenTable) {
  for (const auto& broken : testdocs::BrokenDocuments()) {
    auto problems = config::CheckDocument(broken.text);
    std::string report = Report(problems);
    EXPECT_FALSE(problems.empty()) << broken.name;
    EXPECT_NE(report.find(broken.reported), std::string::npos) << broken.name << ":\n" << report;
  }
}

TEST(ConfigCheck, NamesTheLineOfEachProblem) {
  std::string doc = testdocs::GoodWith("adDelay=\"45\"", "adDelay=\"soon\"");
  doc.replace(doc.find("RateLevelNum=\"3_6_9\""), 20, "RateLevelNum=\"3_6\"");
  auto problems = config::CheckDocument(doc);
  ASSERT_EQ(problems.size(), 2u) << Report(problems);
  EXPECT_EQ(problems[0].line, 5);
  EXPECT_NE(problems[0].message.find("adDelay"), std::string::npos);
  EXPECT_EQ(problems[1].line, 7);
  EXPECT_NE(problems[1].message.find("RateLevelNum"), std::string::npos);

  auto truncated = config::CheckDocument("<VorlixGames>\n<MenuAd a=\"1\"\n");
  ASSERT_EQ(truncated.size(), 1u);
  EXPECT_GE(truncated[0].line, 2);
}

// Exactly one problem is expected: the misspelt attribute is not reported a second time as
// missing.
TEST(ConfigCheck, HintsAtAnAttributeWithOtherCapitals) {
  auto problems = config::CheckDocument(testdocs::GoodWith("MenuAdImageurl=", "MenuAdImageUrl="));
  ASSERT_EQ(problems.size(), 1u) << Report(problems);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_NE(problems[0].message.find("\"MenuAdImageurl\""), std::string::npos);
  EXPECT_NE(problems[0].message.find("found \"MenuAdImageUrl\""), std::string::npos);
}

}  // namespace
