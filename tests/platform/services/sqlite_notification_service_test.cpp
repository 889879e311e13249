/*
 * Checks that scheduled notifications are kept in a database, shown once their time has come, and
 * dropped on cancel. Time comes from the fixture's now, so a test moves the clock by adding to it
 * and then calls BeginFrame, which shows what is due. A second service on the same file stands for
 * the next run of the game.
 */
#include "platform/services/sqlite_notification_service.h"

#include "services_fixture.h"
#include "support/temp_dir.h"

namespace {

using eng::NotificationRequest;
using eng::SqliteNotificationService;

class SqliteNotificationServiceTest : public ServicesTest {
 protected:
  TempDir dir;
  double now = 1'000'000;
  // Each call opens the same n.db. The clock function reads now through this, so the service
  // follows later changes to it and must not outlive the fixture.
  std::unique_ptr<SqliteNotificationService> Make() {
    auto s = std::make_unique<SqliteNotificationService>(dir.File("n.db"), "", [this] { return now; });
    s->Open();
    return s;
  }
  static NotificationRequest Request(int id, double delay, std::string message) {
    NotificationRequest r;
    r.id = id;
    r.delaySeconds = delay;
    r.title = "Skyway Stunts";
    r.message = std::move(message);
    r.smallIcon = eng::NotificationIcon::Heart;
    r.smallIconColor = {0, 0.6f, 1, 1};
    r.largeIcon = "app_icon";
    return r;
  }
};

TEST_F(SqliteNotificationServiceTest, ShowsWhatComesDueAndKeepsTheRestAcrossRuns) {
  {
    auto s = Make();
    s->Schedule(Request(1, 3 * 3600, "Tap to play your favourite game"));
    s->Schedule(Request(2, 60, "soon"));
    // The earliest due comes first, although it was scheduled second.
    EXPECT_EQ(s->Pending().front().id, 2);
    // One second past the 60 of request 2; request 1 still has nearly three hours to go.
    now += 61;
    s->BeginFrame();
    EXPECT_TRUE(log.Contains("notification: Skyway Stunts: soon"));
    EXPECT_EQ(s->Pending().size(), 1u);
  }
  auto again = Make();
  auto pending = again->Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 1);
  EXPECT_EQ(pending[0].smallIcon, eng::NotificationIcon::Heart);
  EXPECT_EQ(pending[0].smallIconColor, (eng::Color{0, 0.6f, 1, 1}));
  EXPECT_EQ(pending[0].largeIcon, "app_icon");
  // Request 1 was made at 1000000 and is due at 1010800. The clock now reads 1010861, so the due
  // time was kept across the reopening and not counted afresh.
  now += 3 * 3600;
  again->BeginFrame();
  EXPECT_TRUE(log.Contains("notification: Skyway Stunts: Tap to play your favourite game"));
  EXPECT_TRUE(again->Pending().empty());
}

TEST_F(SqliteNotificationServiceTest, CancelAllRemovesEveryPendingRequest) {
  {
    auto s = Make();
    for (int i = 0; i < 4; ++i) s->Schedule(Request(i, 3600 * (i + 1), "r"));
    s->CancelAll();
    EXPECT_TRUE(s->Pending().empty());
  }
  // A new service finds nothing either, so the cancel reached the file and not just the memory of
  // the first one.
  EXPECT_TRUE(Make()->Pending().empty());
}

TEST_F(SqliteNotificationServiceTest, AnUnopenableDatabaseStillServesTheRun) {
  // The parent folder does not exist, so Open fails; the request must still be held and shown from
  // memory.
  SqliteNotificationService s(dir.File("missing/dir/n.db"), "", [this] { return now; });
  EXPECT_FALSE(s.Open());
  s.Schedule(Request(5, 10, "x"));
  now += 11;
  s.BeginFrame();
  EXPECT_TRUE(log.Contains("notification: Skyway Stunts: x"));
}

}  // namespace
