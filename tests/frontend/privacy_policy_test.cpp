/*
 * The tests call the notice's two answers directly and read what each leaves behind. Closing the
 * notice hides it and stores 1 as the first-time value, while refusing requests a quit, sends one
 * analytics event and stores nothing.
 */
#include "frontend/privacy_policy.h"

#include "frontend_fixture.h"

namespace {

class PrivacyPolicyTest : public FrontendTest {
 protected:
  PrivacyPolicyTest() {
    notice = Make("PrivacyPopup");
    policy = notice->AddComponent<PrivacyPolicy>();
    engine.StepFrames(1);
  }
  ~PrivacyPolicyTest() override { eng::App::ClearSettings(); }

  eng::GameObject* notice = nullptr;
  PrivacyPolicy* policy = nullptr;
};

// The value lives in the settings under "firstTime", and an absent key reads as 0, so 0 stands for
// a notice not yet accepted.
TEST_F(PrivacyPolicyTest, FirstTimeReadsZeroUntilWritten) {
  EXPECT_EQ(PrivacyPolicy::firstTime(), 0);
  PrivacyPolicy::setFirstTime(1);
  EXPECT_EQ(Stored("firstTime"), 1);
}

TEST_F(PrivacyPolicyTest, CloseHidesTheNoticeAndRemembersIt) {
  policy->CloseMe();
  EXPECT_FALSE(notice->ActiveSelf());
  EXPECT_EQ(PrivacyPolicy::firstTime(), 1);
  EXPECT_FALSE(eng::App::IsQuitRequested());
}

TEST_F(PrivacyPolicyTest, RefusingQuitsReportsAndRemembersNothing) {
  policy->CloseApp();
  EXPECT_TRUE(eng::App::IsQuitRequested());
  EXPECT_FALSE(eng::Settings::HasKey("firstTime")) << "the notice shows again at the next start";
  const auto& events = Analytics().Events();
  // Stops the test before events[0] is read from an empty list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, eng::AnalyticsEvent::Kind::Progression);
  EXPECT_EQ(events[0].status, eng::ProgressionStatus::Start);
  EXPECT_EQ(events[0].name, "PrivacyPolicy");
  EXPECT_EQ(events[0].name2, "Closed");
  EXPECT_EQ(events[0].score, 0);
}

}  // namespace
