/*
 * Drives the static network, link and notification calls and compares their answers with the fakes
 * held by the current engine's services. A test takes a fake through Services::Get(), sets it or
 * reads what it recorded, and checks that against the static call.
 */
#include "platform/services/network.h"

#include "platform/services/notifications.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "services_fixture.h"

namespace {

using eng::NetworkReachability;

class NetworkTest : public ServicesTest {};

TEST_F(NetworkTest, ForcedOfflineOverridesTheProbe) {
  auto& sw = eng::Services::Get().FakeReachability();
  // The fake probe starts out reachable over the local network.
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  sw.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  eng::Network::SetForcedOffline(true);
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::NotReachable);
  // Lifting the override brings back the carrier state set earlier, so forcing offline hides the
  // probe's value without overwriting it.
  eng::Network::SetForcedOffline(false);
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(NetworkTest, OnlyWebAndStoreLinksAreOpened) {
  auto& rec = eng::Services::Get().FakeUrls();
  // The refused rows cover other schemes, text that starts like a command-line option, a single
  // slash and so no host, an embedded newline, and empty text. The upper-case row shows that the
  // scheme is matched without regard to case.
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=a.b", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=a.b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-n http://x", false},
      {"http:/nohost", false},
      {"https://x\n--arg", false},
      {"", false},
  };
  for (auto& c : cases) EXPECT_EQ(eng::Url::Open(c.url), c.opened) << c.url;
  // Four rows are marked as opened; a refused address must not reach the recorder.
  ASSERT_EQ(rec.Opened().size(), 4u);
  EXPECT_TRUE(log.Contains("open URL: http://example.com"));
  EXPECT_TRUE(log.Contains("open URL: refused 'file:///etc/passwd' (only http, https and market links are opened)"));
}

TEST_F(NetworkTest, StoreLinksBecomeTheStoreWebPageOnTheDesktop) {
  EXPECT_EQ(eng::XdgUrlOpener::DesktopAddress("market://details?id=a.b"),
            "https://play.google.com/store/apps/details?id=a.b");
  EXPECT_EQ(eng::XdgUrlOpener::DesktopAddress("https://x"), "https://x");
}

TEST_F(NetworkTest, NotificationRecorderKeepsPendingUntilCancelled) {
  auto& rec = eng::Services::Get().FakeNotifications();
  eng::NotificationRequest a;
  a.id = 7;
  a.delaySeconds = 3 * 3600;
  eng::NotificationRequest b = a;
  b.id = 8;
  b.delaySeconds = 60;
  EXPECT_EQ(eng::LocalNotifications::Schedule(a), 7);
  eng::LocalNotifications::Schedule(b);
  auto pending = eng::LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 2u);
  // Request 8 was scheduled second and has the higher id, but it is due after 60 seconds against
  // 10800, so the list is ordered by due time.
  EXPECT_EQ(pending[0].id, 8);
  eng::LocalNotifications::CancelAll();
  EXPECT_TRUE(eng::LocalNotifications::Pending().empty());
  // Cancelling empties the pending list only; the recorder's history still holds both requests.
  EXPECT_EQ(rec.Scheduled().size(), 2u);
  EXPECT_EQ(rec.CancelCount(), 1);
}

}  // namespace
