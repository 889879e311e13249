/*
 * Runs XML text through one document object and reads back what it parsed. A load fills the
 * document, a path or the root gives element handles, and names, attributes, text and line numbers
 * are read from those. A failed load is checked through its return value, the error text and the
 * error line. The same document is loaded again within a test, so a new load has to replace what
 * the last one left.
 */
#include "platform/services/xml_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

constexpr const char* kDoc = R"(<?xml version="1.0" encoding="utf-8"?>
<VorlixGames>
  <MenuAd MenuAdImageurl="http://a/b.png" MenuAdActive="1"/>
  <MenuAd MenuAdImageurl="second"/>
  <Rate RateLevelNum="3_6_9">body &amp; more</Rate>
</VorlixGames>)";

TEST(XmlDocument, FindsTheFirstElementOnAPathAndReadsAttributes) {
  eng::XmlDocument doc;
  ASSERT_TRUE(doc.LoadText(kDoc)) << doc.Error();
  auto menu = doc.SelectFirst("VorlixGames/MenuAd");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu.Name(), "MenuAd");
  EXPECT_EQ(menu.Attribute("MenuAdImageurl"), "http://a/b.png");
  EXPECT_EQ(menu.Attribute("missing", "dflt"), "dflt");
  EXPECT_FALSE(menu.HasAttribute("missing"));
  EXPECT_EQ(doc.SelectFirst("VorlixGames/Rate").Text(), "body & more");
  EXPECT_FALSE(doc.SelectFirst("VorlixGames/Nope"));
  EXPECT_FALSE(doc.SelectFirst("VorlixGames/Nope").SelectFirst("X"));  // null stays null
  // Two MenuAd elements and one Rate: repeated names count separately, and the whitespace between
  // elements adds no child.
  EXPECT_EQ(doc.Root().Children().size(), 3u);
}

TEST(XmlDocument, EntitiesFromADocumentTypeAreNeverExpanded) {
  const char* path = "/tmp/skyway_xml_entity_secret.txt";
  std::ofstream(path) << "SECRET";
  std::string text = std::string("<!DOCTYPE r [<!ENTITY ext SYSTEM \"file://") + path +
                     "\"><!ENTITY in \"INNER\">]><r a=\"&in;\">&ext;</r>";
  eng::XmlDocument doc;
  // The result is not checked: refusing the document and loading it without the replacements both
  // pass. What matters is that neither value turns up below.
  doc.LoadText(text);
  // Joins the two places an entity is used, the element text for the external one and the
  // attribute for the internal one, so one search covers both.
  std::string all = doc.Root().Text() + doc.Root().Attribute("a");
  EXPECT_EQ(all.find("SECRET"), std::string::npos);
  EXPECT_EQ(all.find("INNER"), std::string::npos);
  std::remove(path);
}

TEST(XmlDocument, MalformedTextAndMissingFilesReportAnError) {
  eng::XmlDocument doc;
  EXPECT_FALSE(doc.LoadText("<a><b></a>"));
  EXPECT_FALSE(doc.Error().empty());
  EXPECT_FALSE(doc.SelectFirst("a"));
  EXPECT_FALSE(doc.LoadFile("/nonexistent/x.xml"));
}

// Lines let a checker point the maker at the place in the document, counted in the text
// as loaded, for elements, attributes spread over lines, the document type and a parse failure.
TEST(XmlDocument, GivesTheLinesOfElementsAttributesAndFailures) {
  eng::XmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<?xml version=\"1.0\"?>\n<!DOCTYPE x>\n<Root>\n  <A one=\"1\"\n     two = \"2\"/>\n</Root>\n"));
  EXPECT_EQ(doc.DoctypeLine(), 2);
  EXPECT_EQ(doc.Root().Line(), 3);
  eng::XmlElement a = doc.SelectFirst("Root/A");
  EXPECT_EQ(a.Line(), 4);
  EXPECT_EQ(a.AttributeLine("one"), 4);
  EXPECT_EQ(a.AttributeLine("two"), 5);
  EXPECT_EQ(a.AttributeLine("three"), 4) << "a missing attribute points at its element";
  EXPECT_EQ(a.AttributeNames(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(eng::XmlElement().Line(), 0);

  ASSERT_TRUE(doc.LoadText("<Root/>"));
  EXPECT_EQ(doc.DoctypeLine(), 0);

  EXPECT_FALSE(doc.LoadText("<Root>\n<A>\n</B>\n</Root>"));
  EXPECT_EQ(doc.ErrorLine(), 3);
  EXPECT_NE(doc.Error().find("at line 3"), std::string::npos) << doc.Error();
}

}  // namespace
