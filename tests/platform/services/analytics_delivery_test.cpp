/*
 * Tests the delivery of queued analytics events to a collector, with a fake download service that
 * records the posts and gives the answers set here. A test sets an answer, installs a SQLite sink
 * that delivers to a URL, sends events and then steps frames in virtual time until the expected
 * state is reached. What arrived is read from the recorded gzip bodies, and what remains from the
 * sink's queue count.
 */
#include "platform/services/analytics_delivery.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/engine/time.h"
#include "platform/services/fake_download_service.h"
#include "platform/services/gzip.h"
#include "platform/services/network.h"
#include "platform/services/services.h"
#include "services_fixture.h"
#include "support/temp_dir.h"

namespace {

using eng::Analytics;
using eng::AnalyticsDelivery;
using eng::FakeResponse;

constexpr const char* kUrl = "https://collector.test/batch";

// The downloads reference is bound while the fixture is constructed, after its base, so it names
// the fake of the services current at that moment. A test that makes another engine has to look
// the fake up again.
class AnalyticsDeliveryTest : public ServicesTest {
 protected:
  TempDir dir;
  eng::FakeDownloadService& downloads = eng::Services::Get().FakeDownloads();

  eng::SqliteAnalyticsSink& Install(const std::string& url = kUrl, const std::string& name = "analytics.db") {
    auto sink = std::make_unique<eng::SqliteAnalyticsSink>(dir.File(name), "");
    sink->Open();
    sink->DeliverTo(url);
    // The reference is taken before the move, since sink is null afterwards. It stays usable while
    // the services hold this sink, and so ends when another one is installed.
    auto& ref = *sink;
    eng::Services::Get().Install(std::move(sink));
    return ref;
  }
  static void Send(int n, int from = 0) {
    for (int i = 0; i < n; ++i) Analytics::CustomEvent("E", {{"n", from + i}});
  }
  // Steps frames until done() or the virtual time limit. Each frame waits for the queue's
  // worker, so what a frame sees does not depend on how fast the worker ran.
  static bool StepUntil(const std::function<bool()>& done, double seconds) {
    // The sink is looked up on each call because tests replace it; the cast to a reference throws
    // if another kind of sink is installed.
    auto& sink = dynamic_cast<eng::SqliteAnalyticsSink&>(eng::Services::Get().Analytics());
    double end = eng::Time::UnscaledTimeSeconds() + seconds;
    while (!done()) {
      // done() is asked before the clock, so a state reached in the last frame still counts. The
      // limit is in virtual seconds, which keeps long retry waits short in real time.
      if (eng::Time::UnscaledTimeSeconds() > end) return false;
      eng::Engine::Current().StepFrames(1);
      sink.Flush();
    }
    return true;
  }
  // The events of one POST body.
  static std::vector<nlohmann::json> Events(const eng::WebPost& post) {
    std::string raw;
    // The limit of 4 << 20 bytes is 4 MiB, well above the 1048576 bytes a batch may hold, so an
    // oversized batch would still unpack and show up in the checks.
    EXPECT_TRUE(eng::GzipDecompress(post.body, raw, 4 << 20));
    std::vector<nlohmann::json> out;
    std::istringstream in(raw);
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
  }
};

TEST_F(AnalyticsDeliveryTest, BatchesOfAtMost500GzipJsonLinesLeaveTheQueueAfterA2xx) {
  downloads.Respond(kUrl, FakeResponse::Status(204));
  auto& sink = Install();
  Send(1200);
  ASSERT_TRUE(StepUntil([&] { return sink.Delivery()->DeliveredEvents() == 1200; }, 30))
      << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(sink.QueuedCount(), 0);
  auto& posts = downloads.Posted();
  ASSERT_EQ(posts.size(), 3u);
  std::vector<size_t> sizes;
  std::set<std::string> ids;
  int64_t seq = 0;
  for (auto& p : posts) {
    EXPECT_NE(std::find(p.headers.begin(), p.headers.end(), "Content-Encoding: gzip"), p.headers.end());
    auto events = Events(p);
    sizes.push_back(events.size());
    for (auto& e : events) {
      ids.insert(e["id"].get<std::string>());
      // seq runs on across the posts, so a gap, a repeat or a swapped batch fails here. It starts
      // at 1 while n starts at 0, hence the seq - 1 in the next check.
      EXPECT_EQ(e["seq"].get<int64_t>(), ++seq);  // oldest first, none skipped
      EXPECT_EQ(e["values"]["n"], seq - 1);
    }
  }
  // 1200 events make two full batches of 500 and a rest of 200.
  EXPECT_EQ(sizes, (std::vector<size_t>{500, 500, 200}));
  EXPECT_EQ(ids.size(), 1200u);
  EXPECT_TRUE(log.Contains("analytics: delivering queued events to https://collector.test"));
}

TEST_F(AnalyticsDeliveryTest, FailuresKeepTheEventsAndAreRetriedAfterAGrowingJitteredWait) {
  downloads.Respond(kUrl, FakeResponse::Status(503));
  auto& sink = Install();
  Send(10);
  std::vector<double> attempts;
  StepUntil([&] {
    // The condition runs once a frame and notes the time whenever the request count has grown, so
    // each attempt is known to within a frame.
    if (downloads.CountRequests(kUrl) > int(attempts.size())) attempts.push_back(eng::Time::UnscaledTimeSeconds());
    return attempts.size() == 6;
  }, 200);
  ASSERT_EQ(attempts.size(), 6u);
  EXPECT_EQ(sink.QueuedCount(), 10);
  // After failure n the wait is between half and all of 2 s * 2^(n-1).
  for (size_t n = 1; n < attempts.size(); ++n) {
    // After the first failure full is 2 s, so the gap must be 1 to 2 s; after the fifth it is 32
    // s, so 16 to 32 s. The five full waits add up to 62 s, well inside the limit of 200.
    double full = 2.0 * double(1 << (n - 1));
    double gap = attempts[n] - attempts[n - 1];
    EXPECT_GE(gap, full * 0.5) << n;
    // The extra 0.1 s allows for attempts being seen only at frame steps.
    EXPECT_LE(gap, full + 0.1) << n;
  }
  EXPECT_TRUE(log.Contains("analytics: the collector at https://collector.test did not take 10 events (HTTP 503); "
                           "trying again in "));
  downloads.Respond(kUrl, FakeResponse::Failure("Operation timed out after 30000 milliseconds"));
  // By the same rule the wait after the sixth failure is at most 64 s, and after the seventh at
  // most 128 s, so the limits of 200 and 400 s leave room.
  StepUntil([&] { return downloads.CountRequests(kUrl) == 7; }, 200);
  EXPECT_EQ(sink.QueuedCount(), 10);
  downloads.Respond(kUrl, FakeResponse::Ok(""));
  ASSERT_TRUE(StepUntil([&] { return sink.Delivery()->DeliveredEvents() == 10; }, 400));
  EXPECT_EQ(sink.QueuedCount(), 0);
  // One success sets the failure count back, so the next failure would not inherit the long wait.
  EXPECT_EQ(sink.Delivery()->ConsecutiveFailures(), 0);
  // Every try carried the same events under the same ids.
  for (auto& p : downloads.Posted()) EXPECT_EQ(Events(p).front()["id"], Events(downloads.Posted()[0]).front()["id"]);
}

TEST_F(AnalyticsDeliveryTest, AnAnswerOutside2xxIsAFailureEvenWithoutAnError) {
  // A redirect is not followed for a POST; its status alone must not count as taken.
  FakeResponse redirect = FakeResponse::Ok("");
  redirect.statusCode = 302;
  downloads.Respond(kUrl, redirect);
  auto& sink = Install();
  Send(3);
  // A second request shows that the first answer was taken as a failure and retried.
  StepUntil([&] { return downloads.CountRequests(kUrl) == 2; }, 60);
  EXPECT_EQ(sink.QueuedCount(), 3);
  EXPECT_EQ(sink.Delivery()->DeliveredEvents(), 0);
}

TEST_F(AnalyticsDeliveryTest, NothingIsSentWhileOfflineOrUnreachableUnlessTheCollectorIsLoopback) {
  struct Case {
    const char* url;
    bool forcedOffline;
    bool reachable;
    bool sent;
  } cases[] = {
      {kUrl, true, true, false},
      {kUrl, false, false, false},
      {"http://127.0.0.1:9/batch", false, false, true},
      {"http://localhost:9/batch", true, false, false},
      {kUrl, false, true, true},
  };
  int run = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Each case gets its own engine, and its fake is fetched after that.
    eng::Engine e;
    auto& fake = eng::Services::Get().FakeDownloads();
    fake.Respond(c.url, FakeResponse::Status(204));
    eng::Services::Get().FakeReachability().Set(c.reachable ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : eng::NetworkReachability::NotReachable);
    eng::Network::SetForcedOffline(c.forcedOffline);
    // A new database file for each case keeps events left unsent by an earlier one out of this
    // queue count.
    auto& sink = Install(c.url, eng::Str("analytics", ++run, ".db"));
    Send(5);
    // The condition is never true, so this lets 60 virtual seconds pass; that nothing was sent can
    // only be shown after giving it time. Loopback gets past missing reachability but not past
    // forced offline.
    StepUntil([] { return false; }, 60);
    EXPECT_EQ(fake.Posted().empty(), !c.sent);
    EXPECT_EQ(sink.QueuedCount(), c.sent ? 0 : 5);
  }
}

TEST_F(AnalyticsDeliveryTest, AnEventNoRequestCouldCarryIsDroppedAndTheRestGoOn) {
  downloads.Respond(kUrl, FakeResponse::Status(200));
  auto& sink = Install();
  // The name alone is 10 bytes over the limit, so no batch could hold this event, and left at the
  // head of the queue it would block the three behind it.
  Analytics::CustomEvent(std::string(AnalyticsDelivery::kMaxBytes + 10, 'x'));
  Send(3);
  // The count reaches 3, not 4: a dropped event leaves the queue but is not counted as delivered.
  ASSERT_TRUE(StepUntil([&] { return sink.Delivery()->DeliveredEvents() == 3; }, 60));
  EXPECT_EQ(sink.QueuedCount(), 0);
  EXPECT_TRUE(log.Contains("analytics: dropped a queued event of more than 1048576 bytes"));
  // A batch near the byte limit is cut before it: each request stays under 1 MiB.
  for (auto& p : downloads.Posted()) {
    std::string raw;
    ASSERT_TRUE(eng::GzipDecompress(p.body, raw, 4 << 20));
    EXPECT_LE(raw.size(), AnalyticsDelivery::kMaxBytes);
  }
}

TEST_F(AnalyticsDeliveryTest, CollectorAddressesAndWhatTheLogShowsOfThem) {
  struct Case {
    const char* url;
    bool accepted;
    const char* origin;
    bool loopback;
  } cases[] = {
      {"https://collector.example/v1/batch?token=secret", true, "https://collector.example", false},
      {"HTTP://user:pw@Collector.Example:8080/x", true, "http://collector.example:8080", false},
      {"http://127.0.0.1:8400/", true, "http://127.0.0.1:8400", true},
      {"http://[::1]:8400/", true, "http://[::1]:8400", true},
      {"http://localhost/", true, "http://localhost", true},
      {"ftp://collector.example/", false, "", false},
      {"file:///tmp/events", false, "", false},
      {"collector.example/batch", false, "", false},
      {"https:///batch", false, "", false},
      {"https://collector.example/a b", false, "", false},
      {"https://collector.example/\n", false, "", false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(AnalyticsDelivery::IsCollectorUrl(c.url), c.accepted) << c.url;
    if (c.accepted) {
      // The origin keeps scheme, host and port, in lower case, and leaves out user name, password,
      // path and query, so those stay out of log lines built from it.
      EXPECT_EQ(AnalyticsDelivery::Origin(c.url), c.origin) << c.url;
    }
    // Asked for refused addresses too, which must not pass as loopback.
    EXPECT_EQ(AnalyticsDelivery::IsLoopback(c.url), c.loopback) << c.url;
  }
}

}  // namespace
