#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

/// Unscaled time of the first log line at or after `from` that contains `text`, or -1.
double TimeOf(const std::string& log, const std::string& text, size_t& from) {
  size_t at = log.find(text, from);
  if (at == std::string::npos) return -1;
  size_t line = log.rfind("[t=", at);
  from = at + 1;
  return line == std::string::npos ? -1 : std::stod(log.substr(line + 3));
}

// The bundled configuration turns menu adverts on, so the back key brings up the exit page
// over the menu. The menu advert waits 1.2 s of game time after the menu opens; opening the
// exit page before that must hold it back for as long as the page stays open.
TEST(PromoExitPage, BackKeyOpensTheExitPageWhichFreezesTimeReportsItsLinkAndClosesOnNo) {
  e2e::TempDir dir;
  std::string script = dir.Write("s.txt",
                                 "1.0 click AdScript/AdCanvas/PrivacyPopup/Panel/AcceptBtn\n"
                                 "6.5 key back\n"
                                 "7.5 click AdScript/AdCanvas/ExitPopUp/Panel/MoreGamesBtn\n"
                                 "10.0 click AdScript/AdCanvas/ExitPopUp/Panel/NoBtn\n");
  std::string log = dir.File("out.log"), analytics = dir.File("events.jsonl");
  auto r = e2e::RunSkyway({"--headless", "--script", script, "--until", "12", "--log", log, "--analytics",
                           analytics, "--data-dir", dir.Path()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string text = e2e::ReadFile(log);

  size_t at = 0;
  double menu = TimeOf(text, "] [error] Load Menu\n", at);
  double opened = TimeOf(text, "] [info] escape\n", at);
  double link = TimeOf(text, "click: pressed 'AdScript/AdCanvas/ExitPopUp/Panel/MoreGamesBtn'", at);
  double no = TimeOf(text, "click: pressed 'AdScript/AdCanvas/ExitPopUp/Panel/NoBtn'", at);
  double menuAd = TimeOf(text, "] [info] show menu ad after successfully loaded\n", at);
  ASSERT_GT(menu, 0) << text;
  ASSERT_GT(opened, menu) << "the exit page opens over the menu\n" << text;
  ASSERT_GT(link, opened) << text;
  ASSERT_GT(no, link) << text;
  ASSERT_GT(menuAd, no) << "the menu advert waited while the page was open\n" << text;
  EXPECT_GE(menuAd - menu, 1.2 + (no - opened) - 0.05) << "the time the page stood open did not count\n" << text;

  std::string events = e2e::ReadFile(analytics);
  EXPECT_NE(events.find(R"("status":"Fail","name":"MoreGamesClickedInExitMenuScene")"), std::string::npos)
      << events;
}

}  // namespace
