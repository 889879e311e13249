/*
 * Checks which reminders Notify requests when the app is left, when it is returned to, and when a
 * custom one is asked for. Pausing the engine plays the part of leaving, and a recording service
 * keeps the requests. Its pending list drops cancelled requests while its scheduled list and
 * cancel count keep growing, so the tests can tell a replaced reminder from one that was never
 * made.
 */
#include <gtest/gtest.h>

#include "engagement/notify.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/notifications.h"
#include "platform/services/services.h"

namespace {

// Members are built before the constructor body runs, so the engine already exists when the body
// creates the object. Stderr logging is off for the length of a test and goes back on in the
// destructor.
class NotifyTest : public ::testing::Test {
 protected:
  NotifyTest() {
    eng::Log::SetStderr(false);
    notify = eng::GameObject::Create("Kit")->AddComponent<Notify>();
    engine.StepFrames(1);
  }
  ~NotifyTest() override { eng::Log::SetStderr(true); }
  eng::RecordingNotifications& Recorder() { return eng::Services::Get().FakeNotifications(); }
  eng::Engine engine;
  eng::LogCapture log;
  Notify* notify = nullptr;
};

TEST_F(NotifyTest, LeavingSchedulesTheFourRemindersAndReturningCancelsThem) {
  engine.SetPaused(true);
  auto pending = Recorder().Pending();
  ASSERT_EQ(pending.size(), 4u);
  struct Want {
    double hours;
    const char* body;
    eng::NotificationIcon icon;
  } want[] = {{3, "Tap to play your favourite game", eng::NotificationIcon::Heart},
              {12, "Tap to play", eng::NotificationIcon::Bell},
              {24, "Your rewards are waiting for you.", eng::NotificationIcon::Clock},
              {48, "Tap to play your favourite game", eng::NotificationIcon::Star}};
  for (size_t i = 0; i < 4; ++i) {
    const auto& r = pending[i];
    // Delays are kept in seconds, so the 3 hour reminder must read 10800.
    EXPECT_DOUBLE_EQ(r.delaySeconds, want[i].hours * 3600);
    EXPECT_EQ(r.message, want[i].body);
    EXPECT_EQ(r.ticker, want[i].body);
    EXPECT_EQ(r.smallIcon, want[i].icon);
    EXPECT_EQ(r.title, "Skyway Stunts");
    EXPECT_EQ(r.largeIcon, "app_icon");
    EXPECT_TRUE(r.sound && r.vibrate && r.light);
    EXPECT_EQ(r.smallIconColor, (eng::Color{0, 0.6f, 1, 1}));
    EXPECT_GE(r.id, 0);
    EXPECT_LE(r.id, 2147483646);
  }
  EXPECT_EQ(log.Count("setNotificationSuccess"), 1);

  engine.SetPaused(false);
  EXPECT_TRUE(Recorder().Pending().empty());
  engine.SetPaused(true);  // the second leave counts its delays from now
  EXPECT_EQ(Recorder().Pending().size(), 4u);
  EXPECT_EQ(Recorder().Scheduled().size(), 8u);
  // Leaving, returning and leaving again give three cancels: the first leave cancels as well,
  // although nothing is pending at that point.
  EXPECT_EQ(Recorder().CancelCount(), 3);
}

TEST_F(NotifyTest, CustomReminderComesInFiveMinutesWithItsOwnLook) {
  notify->content = {"Come back for a new track"};
  notify->ScheduleCustom();
  auto pending = Recorder().Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_DOUBLE_EQ(pending[0].delaySeconds, 300);
  EXPECT_EQ(pending[0].message, "Come back for a new track");
  EXPECT_EQ(pending[0].ticker, "Ticker");
  EXPECT_EQ(pending[0].smallIcon, eng::NotificationIcon::Heart);
  EXPECT_EQ(pending[0].smallIconColor, (eng::Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Show NotificationSuccess111", "Show NotificationSuccess2222"}));
  engine.SetPaused(true);
  EXPECT_EQ(Recorder().Pending().size(), 4u) << "the next leave cancels the custom reminder too";
}

}  // namespace
