/*
 * Runs the real program with a timed script of clicks on the boot overlay, then reads its log for
 * the expected lines in order. A second run on the same data directory prints the stored settings,
 * which shows what the first one left on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

TEST(AdkitPrompts, TheBootOverlayRatesWithStarsAndSharesTheGameAndRemembersTheShare) {
  e2e::TempDir dir;
  // Star 5 leads straight to the rate line, while star 2 only logs its number and hides the rate
  // button. The click at 3.5 is therefore meant to be refused.
  std::string script = dir.Write("s.txt",
                                 "1.0 call AdScript.ShowRatePopup\n"
                                 "2.5 click AdScript/AdCanvas/RatePopup/Popup/Stars/StarBtn5\n"
                                 "3.0 click AdScript/AdCanvas/RatePopup/Popup/Stars/StarBtn2\n"
                                 "3.5 click AdScript/AdCanvas/RatePopup/Popup/RateBtn\n"
                                 "4.0 click AdScript/AdCanvas/RatePopup/Popup/TapToContinueBtn\n"
                                 "4.5 call AdScript.ShowSharePopup\n"
                                 "6.0 click AdScript/AdCanvas/SharePopup/Popup/ShareBtn\n");
  std::string log = dir.File("out.log");
  // The document address points at no file, so the overlay has to work with the scene's own
  // values. The run ends at 7, one second after the last click.
  auto r = e2e::RunSkyway({"--headless", "--script", script, "--until", "7", "--log", log, "--data-dir",
                           dir.Path(), "--config-url", "file:///nonexistent/AdsetupXML.xml"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = e2e::ReadFile(log);
  size_t at = 0;
  for (const char* line : {
           "] [error] 5\n",
           "] [error] rate clicked__i 3333333333: \n",
           "] [error] 2\n",
           "RateBtn' not pressed: hidden",  // the rate control hid itself after star 2
           "] [info] rate pop up closed\n",
           "] [info] sharing pop up\n",
           "Skyway Stunts  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : "
           "https://play.google.com/store/apps/details?id=zud.evadazadedi.skywaystunts",
           "] [info] share pop up closed\n",
       }) {
    size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << text;
    // The next search starts after this match, so lines in the wrong order fail and one log line
    // cannot satisfy two equal entries.
    at = found + 1;
  }
  auto settings = e2e::RunSkyway({"--print-settings", "--data-dir", dir.Path()});
  EXPECT_NE(settings.output.find("sharedone\tint\t1"), std::string::npos) << settings.output;
  // Sharing is remembered, but neither of the two star presses stores a rating.
  EXPECT_EQ(settings.output.find("ratedone"), std::string::npos) << settings.output;
}

}  // namespace
