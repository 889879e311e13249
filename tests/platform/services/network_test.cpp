/*
 * Drives the static calls for reachability, links and local notifications, and checks them against
 * the fakes that Services::Get() hands out. A test sets or fetches a fake, makes the static call,
 * then reads the result, the fake's record or the captured log. The link tests also pin the
 * wording of the log lines, so a change to a refusal message has to be made here too.
 */
#include "platform/services/network.h"

#include <string>

#include "platform/services/notifications.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "services_fixture.h"

namespace {

using eng::NetworkReachability;

class NetworkTest : public ServicesTest {};

// The forced flag masks the probe and does not overwrite it: the carrier value set before forcing
// is the one that comes back once the flag is cleared.
TEST_F(NetworkTest, ForcedOfflineOverridesTheProbe) {
  auto& sw = eng::Services::Get().FakeReachability();
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  sw.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  eng::Network::SetForcedOffline(true);
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::NotReachable);
  eng::Network::SetForcedOffline(false);
  EXPECT_EQ(eng::Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(NetworkTest, OnlyWebAndStoreLinksAreOpened) {
  auto& rec = eng::Services::Get().FakeUrls();
  // The rows pin the edges of the accepted forms: the scheme matches in upper case too, one slash
  // after "http:" is not enough, and an empty string or a leading option is refused.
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
  // Exactly the four rows marked true may reach the recorder; a refused link that was still passed
  // on would raise the count.
  ASSERT_EQ(rec.Opened().size(), 4u);
  EXPECT_TRUE(log.Contains("open URL: http://example.com"));
  EXPECT_TRUE(log.Contains("open URL: refused 'file:///etc/passwd' (only http, https and market links are opened)"));
}

TEST_F(NetworkTest, LinksThatHideWhatTheyOpenAreRefusedAndTheRefusalStaysOneLine) {
  auto& rec = eng::Services::Get().FakeUrls();
  const char* controls = "it holds a control or text-direction character";
  const char* userInfo = "it names user info before the host";
  // Hex escapes are closed with "" so that a letter after them is not read as a digit.
  struct Case {
    std::string url;
    // A piece of text the log line must contain, which proves the link failed for the expected
    // reason and not for another one.
    const char* why;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=a\xC2\x85" "b", controls},  // C1 NEL
      {"https://play.google.com/\x7F", controls},
      {"https://example.com/\xD8\x9C" "x", controls},      // U+061C arabic letter mark
      {"https://example.com/\xE2\x80\x8F" "x", controls},  // U+200F right-to-left mark
      {"https://example.com/\xE2\x80\xAE" "moc.live", controls},  // U+202E override
      {"https://example.com/\xE2\x81\xA6" "x", controls},  // U+2066 isolate
      {"https://example.com/\xE2\x80\xA8" "x", controls},  // U+2028 line separator
      {"https://example.com/\x85", controls},              // a lone C1 byte is no UTF-8
      {"https://example.com/\xC0\xAF", controls},          // overlong '/'
      {"https://play.google.com@evil.example/store/apps/details?id=a", userInfo},
      {"http://user:pw@example.com/", userInfo},
      {"https://evil.example\\@play.google.com/", userInfo},
      {"market://x@evil.example/details?id=a", userInfo},
  };
  for (auto& c : cases) {
    const std::string& url = c.url;
    // Clearing per row makes the count of one entry below apply to this link alone.
    log.Clear();
    EXPECT_FALSE(eng::Url::Open(url)) << c.url;
    ASSERT_EQ(log.Entries().size(), 1u) << c.url;
    EXPECT_NE(log.Entries()[0].text.find(c.why), std::string::npos) << log.Entries()[0].text;
  }
  EXPECT_TRUE(rec.Opened().empty());
  // The refusal names the link with its controls escaped, never raw.
  log.Clear();
  // The text after the newline has the shape of a log line of its own. The result must stay one
  // entry, with the newline shown as a backslash and an n.
  eng::Url::Open("https://x/\n[t=1.000] [info] open URL: https://x");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text,
            "open URL: refused 'https://x/\\n[t=1.000] [info] open URL: https://x' (" + std::string(controls) + ")");
  // Sound addresses with non-ASCII text and an @ after the host still open.
  EXPECT_TRUE(eng::Url::Open("https://example.com/caf\xC3\xA9" "?mail=a@b"));
  // The host ends at the slash, so this @ belongs to the path and is not taken for user info.
  EXPECT_TRUE(eng::Url::Open("https://example.com/path@x"));
}

// DesktopAddress only maps text: the query of a market link is carried over unchanged, and a web
// link comes back as it was.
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
  // The copy keeps the other fields equal, so the two requests differ just in id and delay.
  eng::NotificationRequest b = a;
  b.id = 8;
  b.delaySeconds = 60;
  EXPECT_EQ(eng::LocalNotifications::Schedule(a), 7);
  eng::LocalNotifications::Schedule(b);
  auto pending = eng::LocalNotifications::Pending();
  ASSERT_EQ(pending.size(), 2u);
  // Pending lists the earliest due first, not the first scheduled: id 8 is due after 60 seconds,
  // id 7 after 10800.
  EXPECT_EQ(pending[0].id, 8);
  eng::LocalNotifications::CancelAll();
  EXPECT_TRUE(eng::LocalNotifications::Pending().empty());
  // The recorder's Scheduled list is a history: cancelling empties Pending but leaves both
  // requests here.
  EXPECT_EQ(rec.Scheduled().size(), 2u);
  EXPECT_EQ(rec.CancelCount(), 1);
}

}  // namespace
