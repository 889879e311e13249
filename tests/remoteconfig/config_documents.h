/*
 * Supplies the configuration documents shared by the checker and reader tests. Good() builds the
 * reference text, and the faulty variants are made from it by replacing or inserting exact pieces
 * of text, so they depend on its spelling and blanks. BrokenDocuments() gathers the variants with
 * a word the checker must report, while single tests also call Good() and GoodWith() for variants
 * of their own.
 */
#pragma once
// Configuration documents for tests: a good one and a table of broken ones. The good one
// keeps MenuAdActive at 0 so that every document boots straight to the menu.

#include <string>
#include <vector>

namespace testdocs {

/// A complete document; images at http://cfg.test/img/*.png.
inline std::string Good(const std::string& menuAdActive = "0") {
  // The raw string is cut in two at MenuAdActive to splice in the argument: the quote before )"
  // and the one after R"( belong to the document. The line breaks matter too, since the checker
  // tests expect certain elements on certain lines.
  return R"(<?xml version="1.0" encoding="utf-8"?>
<VorlixGames>
  <MenuAd MenuAdImageurl="http://cfg.test/img/menu.png" MenuAdImgLink="https://play.google.com/store/apps/details?id=a.b.menu"/>
  <ExitAd ExitAdImgUrl="http://cfg.test/img/exit.png" ExitAdImgLink="https://play.google.com/store/apps/details?id=a.b.exit"/>
  <AdId_Details MenuAdActive=")" + menuAdActive + R"(" AdsActive="1" adDelay="45" LC_Delay="2.5" LF_Delay="1.5" MoreGameIconsActive="2" internalAdsActive="1"/>
  <OneSignalId onesigID="sig-123"/>
  <RateUs RateLevelNum="3_6_9" RateDescription="Rate us"/>
  <AdsOrder AdsOrderValue="2_0_1"/>
  <ShareUs ShareLevelNum="4_7_10" ShareDescription="Share us"/>
  <ShowAdFrom showAdFromIndex="3"/>
  <MoreGames MoreGamesImageUrl1="http://cfg.test/img/mg1.png" MoreGamesImageUrl2="http://cfg.test/img/mg2.png" MoreGamesImageLink1="https://play.google.com/store/apps/details?id=a.b.mg1" MoreGamesImageLink2="https://play.google.com/store/apps/details?id=a.b.mg2"/>
  <MoreGamesIcon_1 MoreGamesIcon_1_Url="http://cfg.test/img/icon1.png" MoreGamesIcon_1_Link="https://play.google.com/store/apps/details?id=a.b.icon1"/>
  <MoreGamesIcon_2 MoreGamesIcon_2_Url="http://cfg.test/img/icon2.png" MoreGamesIcon_2_Link="https://play.google.com/store/apps/details?id=a.b.icon2"/>
</VorlixGames>
)";
}

/// The good document with the first occurrence of `from` replaced by `to`.
inline std::string GoodWith(const std::string& from, const std::string& to) {
  std::string doc = Good();
  size_t at = doc.find(from);
  // If the text is not found, the good document comes back unchanged. In the broken table that
  // shows up as a case for which the checker reports no problem.
  if (at != std::string::npos) doc.replace(at, from.size(), to);
  return doc;
}

// One row of the table. The name labels failures and also lets a test pick out a single document.
struct Broken {
  std::string name;
  std::string text;
  /// A word the checker's report must hold.
  std::string reported;
};

// Nested entities in a small text: each level refers ten times to the one before. lol1 stands for
// 10 copies of "lol", or 30 characters, and lol9 for 10^9 copies, about 3 GB if it were expanded.
inline std::string EntityBomb() {
  std::string dtd = "<!DOCTYPE VorlixGames [\n<!ENTITY lol \"lol\">\n";
  std::string prev = "lol";
  for (int i = 1; i <= 9; ++i) {
    std::string name = "lol" + std::to_string(i);
    dtd += "<!ENTITY " + name + " \"";
    for (int k = 0; k < 10; ++k) dtd += "&" + prev + ";";
    dtd += "\">\n";
    prev = name;
  }
  dtd += "]>\n";
  std::string doc = GoodWith("onesigID=\"sig-123\"", "onesigID=\"&lol9;\"");
  // The document type has to stand after the XML declaration and before the root element, so it is
  // inserted just in front of the root tag.
  return doc.insert(doc.find("<VorlixGames>"), dtd);
}

// An entity whose content would come from a file on the machine that parses the document.
inline std::string OutsideEntity() {
  std::string doc = GoodWith("onesigID=\"sig-123\"", "onesigID=\"&x;\"");
  return doc.insert(doc.find("<VorlixGames>"),
                    "<!DOCTYPE VorlixGames [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n");
}

inline std::string WrongRoot() {
  std::string doc = GoodWith("<VorlixGames>", "<VorlixGame>");
  // The closing tag, 14 characters long, is renamed as well. The text stays well-formed and the
  // root's name is its only fault.
  doc.replace(doc.find("</VorlixGames>"), 14, "</VorlixGame>");
  return doc;
}

inline std::vector<Broken> BrokenDocuments() {
  std::string good = Good();
  std::string huge = good;
  // A comment of 2 MiB keeps the document valid in every other way, so only its size can be
  // reported.
  huge.insert(huge.find("<VorlixGames>"), "<!--" + std::string(2 * 1024 * 1024, 'x') + "-->\n");
  // Each row makes one change to the good document, or replaces it altogether, so the expected
  // word points at that fault. The numeric rows include values that are written correctly but do
  // not fit: 99999999999 exceeds a 32-bit integer, and 1e400 exceeds even a double.
  return {
      {"Truncated", good.substr(0, good.size() / 2), "well-formed"},
      {"WrongRoot", WrongRoot(), "root"},
      {"Empty", "", "well-formed"},
      {"NotXml", "404 page not found", "well-formed"},
      {"MissingElement", GoodWith("<AdsOrder AdsOrderValue=\"2_0_1\"/>", ""), "AdsOrder"},
      {"WrongCapitals", GoodWith("MenuAdImageurl=", "MenuAdImageUrl="), "case-sensitive"},
      {"MissingAttribute", GoodWith(" ExitAdImgLink=\"https://play.google.com/store/apps/details?id=a.b.exit\"", ""), "ExitAdImgLink"},
      {"EmptyList", GoodWith("RateLevelNum=\"3_6_9\"", "RateLevelNum=\"\""), "RateLevelNum"},
      {"TrailingUnderscore", GoodWith("ShareLevelNum=\"4_7_10\"", "ShareLevelNum=\"4_7_\""), "ShareLevelNum"},
      {"DoubleUnderscore", GoodWith("AdsOrderValue=\"2_0_1\"", "AdsOrderValue=\"2__1\""), "AdsOrderValue"},
      {"ShortList", GoodWith("AdsOrderValue=\"2_0_1\"", "AdsOrderValue=\"2_0\""), "first three"},
      {"OrderEntryOutOfRange", GoodWith("AdsOrderValue=\"2_0_1\"", "AdsOrderValue=\"2_3_1\""), "0, 1 or 2"},
      {"HugeInteger", GoodWith("adDelay=\"45\"", "adDelay=\"99999999999\""), "adDelay"},
      {"HugeFloat", GoodWith("LC_Delay=\"2.5\"", "LC_Delay=\"1e400\""), "LC_Delay"},
      {"NonNumericInteger", GoodWith("MenuAdActive=\"0\"", "MenuAdActive=\"yes\""), "MenuAdActive"},
      {"NonNumericFloat", GoodWith("LF_Delay=\"1.5\"", "LF_Delay=\"fast\""), "LF_Delay"},
      {"NonNumericShowFrom", GoodWith("showAdFromIndex=\"3\"", "showAdFromIndex=\"three\""), "showAdFromIndex"},
      {"BadImageScheme", GoodWith("http://cfg.test/img/menu.png", "javascript:alert(1)"), "scheme"},
      {"RelativePageLink", GoodWith("https://play.google.com/store/apps/details?id=a.b.exit", "details?id=a.b.exit"), "full address"},
      {"TwoMiB", huge, "bytes"},
      {"EntityBomb", EntityBomb(), "document type"},
      {"OutsideEntity", OutsideEntity(), "document type"},
  };
}

}  // namespace testdocs
