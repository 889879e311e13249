/*
 * Drives the advert test pages from a timed script and checks the log for the resulting chain. The
 * page buttons report the current page, and the level-complete and level-fail pages each lead to
 * an advert attempt one second later. The three attempts move through Admob, VideoNet and the
 * internal advert. The script ends with the rate popup and two rewarded videos, one skipped and
 * one watched to the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace {


// Each search begins one character past the previous match, so the lines must appear in the given
// order, with other output allowed between them. A failed assertion leaves only this helper; the
// calling test goes on.
void ExpectInOrder(const std::string& log, const std::vector<const char*>& lines) {
  size_t at = 0;
  for (const char* line : lines) {
    size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << log;
    at = found + 1;
  }
}

TEST(AdkitTestPages, ThePagesDriveTheHookAndTheSchedulerThroughItsChains) {
  e2e::TempDir dir;
  // The clicks at 4.0 and 40.0 lead to attempts at 5.0 and 41.0, and each advert is closed a
  // second after it opens so that the script can go on. The third attempt, at 80.0, is called
  // directly. The skipped video must log only the skip, while the finished one reaches the success
  // line.
  std::string script = dir.Write("s.txt",
                                 "0.5 click PageTest/MenuBtn\n"
                                 "1.5 click PageTest/InGameBtn\n"
                                 "4.0 click PageTest/LevelCompleteBtn\n"   // attempt at 5.0: Admob
                                 "6.0 ad close\n"
                                 "40.0 click PageTest/LevelFailBtn\n"      // attempt at 41.0: VideoNet
                                 "42.0 ad close\n"
                                 "80.0 call AdsetupMenu.ShowAdmobInterstial\n"  // internal advert
                                 "81.0 click PageTest/RateBtn\n"
                                 "81.5 click AdKit/Overlay/RatePopup/Panel/Star2\n"
                                 "82.0 click AdKit/Overlay/RatePopup/Panel/TapToContinueBtn\n"
                                 "83.0 click PageTest/ShowVideoNetRewardedBtn\n"
                                 "84.0 ad skip\n"
                                 "86.0 click PageTest/ShowVideoNetRewardedBtn\n"
                                 "87.0 ad finish\n");
  std::string log = dir.File("out.log");
  // The end at 88 leaves one second after the last scripted event at 87.
  auto r = e2e::RunSkyway({"--headless", "--scene", "AdkitTestPages", "--script", script, "--until", "88",
                           "--log", log, "--data-dir", dir.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = e2e::ReadFile(log);
  // The id in the priority lines goes 0, 1, 2, one step per attempt, and selects the network named
  // in the line that follows it.
  ExpectInOrder(text, {
                          "Loaded Menu Scene Start",
                          "<color=green>currentpage:::</color>menu",
                          "reward based video requested:::",
                          "<color=green>currentpage:::</color>inGame",
                          "initialze all ads___________",
                          "<color=green>currentpage:::</color>levelComplete",
                          "Show ad now with priority0_1_2__Current id is : 0",
                          "admob priority",
                          "showing admob in admob priority",
                          "interstitial ad closed",
                          "timer stop::",
                          "<color=green>currentpage:::</color>levelFail",
                          "Show ad now with priority0_1_2__Current id is : 1",
                          "VideoNet priority",
                          "showing VideoNet in VideoNet priority",
                          "admob showing: ",
                          "Show ad now with priority0_1_2__Current id is : 2",
                          "InternalAd priority",
                          "showing Internal Ad in InternalAd priority",
                          "rate pop up closed",
                          "skipped ",
                          "add success logic here",
                      });
}

}  // namespace
