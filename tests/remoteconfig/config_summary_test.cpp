// The maker's one-line summary of what a document switches on.

#include "remoteconfig/config_summary.h"

#include <gtest/gtest.h>

#include "remoteconfig/config_documents.h"

namespace {

// Pins the whole sentence for the good document with the menu advert on. The order list 2_0_1 is
// spelled out digit by digit, and the other phrases follow from single attributes.
TEST(ConfigSummary, SaysWhatTheDocumentSwitchesOn) {
  EXPECT_EQ(config::SummarizeDocument(testdocs::Good("1")),
            "menu advert on (with the exit page and the more-games popup); interstitials in turn internal, Admob, "
            "VideoNet, at least 45 s apart, from the 3rd game start, 2.5 s after a level complete and 1.5 s after a "
            "level fail; rate prompt after levels 3, 6 and 9; share prompt after levels 4, 7 and 10; internal adverts "
            "on; more-games icons shown");
}

// Each row replaces one attribute of the good document and looks for one phrase, so wording
// elsewhere may change without touching this table.
TEST(ConfigSummary, EachSwitchReadsAsTheGameReadsIt) {
  struct Case {
    std::string from, to, said;
  };
  // The less obvious readings: 2 does not switch the menu or internal adverts on, an order digit
  // without a network reads "none", a start index of 0 or of plain text counts as 1, and only the
  // first three rate levels are used. Both 12 and 22 are there because their endings differ, 12th
  // and 22nd.
  const Case cases[] = {
      {"MenuAdActive=\"0\"", "MenuAdActive=\"2\"", "menu advert off (no exit page, no more-games popup)"},
      {"AdsOrderValue=\"2_0_1\"", "AdsOrderValue=\"1_7_0_2\"", "in turn VideoNet, none, Admob,"},
      {"showAdFromIndex=\"3\"", "showAdFromIndex=\"0\"", "from the 1st game start"},
      {"showAdFromIndex=\"3\"", "showAdFromIndex=\"soon\"", "from the 1st game start"},
      {"showAdFromIndex=\"3\"", "showAdFromIndex=\"12\"", "from the 12th game start"},
      {"showAdFromIndex=\"3\"", "showAdFromIndex=\"22\"", "from the 22nd game start"},
      {"RateLevelNum=\"3_6_9\"", "RateLevelNum=\"4\"", "rate prompt after level 4;"},
      {"RateLevelNum=\"3_6_9\"", "RateLevelNum=\"1_2_3_4\"", "rate prompt after levels 1, 2 and 3;"},
      {"internalAdsActive=\"1\"", "internalAdsActive=\"2\"", "internal adverts off"},
      {"MoreGameIconsActive=\"2\"", "MoreGameIconsActive=\"0\"", "more-games icons hidden"},
      {"LC_Delay=\"2.5\"", "LC_Delay=\"0.25\"", "0.25 s after a level complete"},
  };
  for (const Case& c : cases) {
    std::string summary = config::SummarizeDocument(testdocs::GoodWith(c.from, c.to));
    EXPECT_NE(summary.find(c.said), std::string::npos) << c.to << "\n" << summary;
  }
}

// An unclosed root and a delay that is not a number both give an empty summary. Not every odd
// value does: a start index of "soon" is still summarised above.
TEST(ConfigSummary, NothingToSayForADocumentTheGameCannotRead) {
  EXPECT_EQ(config::SummarizeDocument("<VorlixGames>"), "");
  EXPECT_EQ(config::SummarizeDocument(testdocs::GoodWith("adDelay=\"45\"", "adDelay=\"soon\"")), "");
}

}  // namespace
