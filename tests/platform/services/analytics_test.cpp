/*
 * Sends analytics events through the static calls and compares what the recording backend kept, as
 * JSON text. The recorder offers an event with its time stamp or its lines without one, so most
 * comparisons do not depend on the clock. The dependency check is tested apart: its callback needs
 * an engine frame to run.
 */
#include "platform/services/analytics.h"

#include "platform/services/services.h"
#include "services_fixture.h"

namespace {

using eng::Analytics;
using eng::ProgressionStatus;

class AnalyticsTest : public ServicesTest {
 protected:
  eng::RecordingAnalytics& rec() { return eng::Services::Get().FakeAnalytics(); }
};

TEST_F(AnalyticsTest, EventsReadAsTheirJsonLines) {
  // Three frames at 60 per second are 3/60 = 0.050 seconds, the t expected in the first event.
  engine.StepFrames(3);
  Analytics::ProgressionEvent(ProgressionStatus::Start, "AdscriptScene", "GameOpened");
  Analytics::ProgressionEvent(ProgressionStatus::Complete, "My_LevelComplete4");
  Analytics::CustomEvent("LevelComplete_MyEvent", {{"LevelNumber", 1}, {"CarUnlocked", 1}});
  Analytics::CustomEvent("Mixed", {{"f", 0.5f}, {"s", std::string("a\"b")}});
  Analytics::SetUserInfo(eng::UserGender::Female, 1990);
  ASSERT_EQ(rec().Events().size(), 5u);
  EXPECT_EQ(rec().Events()[0].ToJsonLine(),
            "{\"t\":0.050,\"kind\":\"progression\",\"status\":\"Start\",\"name\":\"AdscriptScene\","
            "\"name2\":\"GameOpened\",\"score\":0}");
  // Whole numbers are written without a decimal point, a quote inside a string is escaped, and a
  // second name that was not given becomes null.
  EXPECT_EQ(rec().Lines(), (std::vector<std::string>{
                               "{\"kind\":\"progression\",\"status\":\"Start\",\"name\":\"AdscriptScene\",\"name2\":\"GameOpened\",\"score\":0}",
                               "{\"kind\":\"progression\",\"status\":\"Complete\",\"name\":\"My_LevelComplete4\",\"name2\":null,\"score\":0}",
                               "{\"kind\":\"custom\",\"name\":\"LevelComplete_MyEvent\",\"values\":{\"LevelNumber\":1,\"CarUnlocked\":1}}",
                               "{\"kind\":\"custom\",\"name\":\"Mixed\",\"values\":{\"f\":0.5,\"s\":\"a\\\"b\"}}",
                               "{\"kind\":\"user\",\"gender\":\"female\",\"birthYear\":1990}",
                           }));
}

TEST_F(AnalyticsTest, UserAttributesAccumulate) {
  Analytics::SetUserGender(eng::UserGender::Male);
  Analytics::SetUserBirthYear(2001);
  // Each call records the attributes known so far: the second line repeats the gender, and the
  // year is null until it is set.
  EXPECT_EQ(rec().Lines(), (std::vector<std::string>{"{\"kind\":\"user\",\"gender\":\"male\",\"birthYear\":null}",
                                                     "{\"kind\":\"user\",\"gender\":\"male\",\"birthYear\":2001}"}));
}

TEST_F(AnalyticsTest, DependencyCheckCompletesOnALaterFrame) {
  bool done = false;
  eng::AppAnalytics::CheckAndFixDependenciesAsync([&](eng::DependencyStatus s) {
    done = s == eng::DependencyStatus::Available;
    eng::AppAnalytics::SetAnalyticsCollectionEnabled(true);
  });
  // The callback must not run inside the call itself, so callers cannot rely on its effects until
  // a frame has passed.
  EXPECT_FALSE(done);
  EXPECT_FALSE(eng::AppAnalytics::IsAnalyticsCollectionEnabled());
  engine.StepFrames(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(eng::AppAnalytics::IsAnalyticsCollectionEnabled());
}

}  // namespace
