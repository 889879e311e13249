// The first-run privacy notice as a player meets it: on the boot overlay at every start
// until accepted once; refusing quits and brings it back next time.

#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace {

constexpr const char* kDecline = "AdScript/AdCanvas/PrivacyPopup/Panel/DeclineBtn";
constexpr const char* kAccept = "AdScript/AdCanvas/PrivacyPopup/Panel/AcceptBtn";

// Starts that are given the same folder share its data subfolder, which is how an answer carries
// over to the next start. The script file is overwritten each time, while the analytics name
// differs per start so that reports stay apart. Three seconds leave room for the click at 1 s.
e2e::RunResult Start(const e2e::TempDir& dir, const std::string& script, const std::string& analytics) {
  return e2e::RunSkyway({"--headless", "--data-dir", dir.File("data"), "--script", dir.Write("s.txt", script),
                         "--until", "3", "--analytics", dir.File(analytics)});
}

bool Pressed(const e2e::RunResult& r, const std::string& path) {
  return r.output.find("click: pressed '" + path + "'") != std::string::npos;
}

TEST(FrontendPrivacyE2E, RefusingQuitsReportsAndShowsTheNoticeAgain) {
  e2e::TempDir dir;
  e2e::RunResult first = Start(dir, std::string("1 click ") + kDecline + "\n", "a1.jsonl");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(Pressed(first, kDecline)) << first.output;
  EXPECT_NE(first.output.find("app: quit requested"), std::string::npos);
  // The match is on raw text, so these fields must stand next to each other in exactly this order.
  EXPECT_NE(e2e::ReadFile(dir.File("a1.jsonl"))
                .find(R"("status":"Start","name":"PrivacyPolicy","name2":"Closed","score":0)"),
            std::string::npos);

  e2e::RunResult second = Start(dir, std::string("1 click ") + kAccept + "\n", "a2.jsonl");
  EXPECT_TRUE(Pressed(second, kAccept)) << "shown again after a refusal\n" << second.output;

  // The same click is scripted again, but with the notice gone there is no button to press, so the
  // press line must be missing.
  e2e::RunResult third = Start(dir, std::string("1 click ") + kAccept + "\n", "a3.jsonl");
  EXPECT_FALSE(Pressed(third, kAccept)) << "not shown once accepted\n" << third.output;
}

}  // namespace
