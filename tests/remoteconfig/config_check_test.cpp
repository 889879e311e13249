/*
 * Tests the checker for configuration documents by feeding it a good document, variants with one
 * text replaced, and a table of broken ones. The checker returns a list of problems, each with a
 * line number, a message and a warning flag. The helpers filter out warnings, so a test that is
 * about warnings reads the raw list. Expected line numbers follow the layout of the shared good
 * document, and a line added there shifts them.
 */
#include "remoteconfig/config_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "remoteconfig/config_documents.h"

namespace {

// The errors only: the test documents name their images over plain http, a warning.
std::string Report(const std::vector<config::Problem>& problems) {
  // Gives one "line: message" row per error and an empty string for none, so a failed comparison
  // with "" prints the errors themselves.
  std::string out;
  for (const auto& p : problems)
    if (!p.warning) out += std::to_string(p.line) + ": " + p.message + "\n";
  return out;
}

// Takes the list by value because it erases from it; the order of the remaining errors is kept.
std::vector<config::Problem> Errors(std::vector<config::Problem> problems) {
  std::erase_if(problems, [](const config::Problem& p) { return p.warning; });
  return problems;
}

TEST(ConfigCheck, GoodAndBundledDocumentsAreClean) {
  EXPECT_EQ(Report(config::CheckDocument(testdocs::Good())), "");
  std::ifstream in(std::string(SKYWAY_SOURCE_DIR) + "/assets/config/AdsetupXML.xml");
  std::stringstream bundled;
  bundled << in.rdbuf();
  // A file that cannot be opened also yields empty text. Stopping here points at the path and not
  // at a misleading parse error.
  ASSERT_FALSE(bundled.str().empty());
  EXPECT_EQ(Report(config::CheckDocument(bundled.str())), "");
}

TEST(ConfigCheck, AcceptsWhatTheFormatAllows) {
  // Other order, extra elements and attributes, a second copy of an element, blanks and
  // signs around numbers, MenuAdActive 2.
  std::string doc = testdocs::GoodWith("<VorlixGames>", "<VorlixGames version=\"2\"><Extra a=\"b\"/>");
  // 12 is the length of "<OneSignalId", so only the tag's opening is replaced and its own
  // attributes stay.
  doc.replace(doc.find("<OneSignalId"), 12, "<OneSignalId extra=\"1\"");
  std::string moved = testdocs::Good();
  std::string line = "  <ShowAdFrom showAdFromIndex=\"3\"/>\n";
  moved.erase(moved.find(line), line.size());
  // Puts two copies of the element ahead of MenuAd. The first, with blanks and a sign, is the one
  // that counts, so the unusable "x" in the second raises no error.
  moved.insert(moved.find("  <MenuAd"), "  <ShowAdFrom showAdFromIndex=\" +3 \"/>\n  <ShowAdFrom showAdFromIndex=\"x\"/>\n");
  for (const std::string& d : {doc, moved, testdocs::Good("2")})
    EXPECT_EQ(Report(config::CheckDocument(d)), "") << d;
}

TEST(ConfigCheck, FindsEveryFaultOfTheBrokenTable) {
  for (const auto& broken : testdocs::BrokenDocuments()) {
    auto problems = config::CheckDocument(broken.text);
    std::string report = Report(problems);
    EXPECT_FALSE(problems.empty()) << broken.name;
    // The text is looked for among errors only, so a fault that was reported merely as a warning
    // fails here.
    EXPECT_NE(report.find(broken.reported), std::string::npos) << broken.name << ":\n" << report;
  }
}

TEST(ConfigCheck, NamesTheLineOfEachProblem) {
  std::string doc = testdocs::GoodWith("adDelay=\"45\"", "adDelay=\"soon\"");
  // 20 is the length of the replaced attribute with its quotes. The new list has two levels where
  // three are expected.
  doc.replace(doc.find("RateLevelNum=\"3_6_9\""), 20, "RateLevelNum=\"3_6\"");
  auto problems = Errors(config::CheckDocument(doc));
  // Exactly two: each fault is reported once, and the first does not stop the search for the
  // second. The check is fatal because the list is indexed next.
  ASSERT_EQ(problems.size(), 2u) << Report(problems);
  EXPECT_EQ(problems[0].line, 5);
  EXPECT_NE(problems[0].message.find("adDelay"), std::string::npos);
  EXPECT_EQ(problems[1].line, 7);
  EXPECT_NE(problems[1].message.find("RateLevelNum"), std::string::npos);

  auto truncated = config::CheckDocument("<VorlixGames>\n<MenuAd a=\"1\"\n");
  ASSERT_EQ(truncated.size(), 1u);
  EXPECT_GE(truncated[0].line, 2);
}

// Only the "u" of "url" differs. The one error must give both the expected name and the name
// found, so the writer sees the slip.
TEST(ConfigCheck, HintsAtAnAttributeWithOtherCapitals) {
  auto problems = Errors(config::CheckDocument(testdocs::GoodWith("MenuAdImageurl=", "MenuAdImageUrl=")));
  ASSERT_EQ(problems.size(), 1u) << Report(problems);
  EXPECT_EQ(problems[0].line, 3);
  EXPECT_NE(problems[0].message.find("\"MenuAdImageurl\""), std::string::npos);
  EXPECT_NE(problems[0].message.find("found \"MenuAdImageUrl\""), std::string::npos);
}

TEST(ConfigCheck, EmptyImageSlotsAndPlainHttpAreWarningsOnly) {
  std::string doc = testdocs::GoodWith("MenuAdImageurl=\"http://cfg.test/img/menu.png\"", "MenuAdImageurl=\"\"");
  // Moves the other four images to https, so the exit page's image and link are the only plain
  // http addresses left.
  for (const char* slot : {"mg1", "mg2", "icon1", "icon2"}) {
    std::string from = std::string("http://cfg.test/img/") + slot + ".png";
    doc.replace(doc.find(from), from.size(), std::string("https://cfg.test/img/") + slot + ".png");
  }
  std::string link = "https://play.google.com/store/apps/details?id=a.b.exit";
  // Replaces the five letters of "https", leaving the rest of the link as it is.
  doc.replace(doc.find(link), 5, "http");
  auto problems = config::CheckDocument(doc);
  std::string all;
  // Builds its own text from the raw list because Report would drop the warnings this test is
  // about.
  for (const auto& p : problems) all += std::to_string(p.line) + (p.warning ? ": warning: " : ": ") + p.message + "\n";
  EXPECT_EQ(all,
            "3: warning: <MenuAd> attribute \"MenuAdImageurl\" is empty; the game downloads nothing there and keeps "
            "its placeholder\n"
            "4: warning: <ExitAd> attribute \"ExitAdImgUrl\" uses plain http; with https nobody on the way can swap "
            "what the player gets\n"
            "4: warning: <ExitAd> attribute \"ExitAdImgLink\" uses plain http; with https nobody on the way can swap "
            "what the player gets\n");
  // A page link left empty is still an error: a button would open nothing.
  auto emptyLink = config::CheckDocument(testdocs::GoodWith(link, ""));
  // The same emptiness is judged by use: an image slot has a placeholder to fall back on, a link
  // has not.
  EXPECT_NE(Report(emptyLink).find("\"ExitAdImgLink\" is empty; expected an address"), std::string::npos)
      << Report(emptyLink);
}

}  // namespace
