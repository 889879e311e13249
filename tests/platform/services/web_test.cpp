/*
 * Tests web requests against a fake download service that answers from prepared responses as
 * engine time moves on. A test registers a response for an address, starts the request, then steps
 * the engine and looks at the request object. Nothing sleeps: latencies are measured in engine
 * time, so the steps decide exactly when an answer is due.
 */
#include "platform/services/web.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/services/fake_download_service.h"
#include "platform/services/services.h"
#include "services_fixture.h"

namespace {

using eng::FakeResponse;

class WebFakeTest : public ServicesTest {
 protected:
  eng::FakeDownloadService& fake() { return eng::Services::Get().FakeDownloads(); }
};

TEST_F(WebFakeTest, ResponsesArriveAfterTheirLatencyOnTheMainThread) {
  // The three leading bytes are the UTF-8 byte order mark, which Text() leaves out. The latency is
  // 0.5 seconds: the steps below stop at 0.45, just before it, and then at 0.55.
  fake().Respond("http://x/doc", FakeResponse::Ok("\xEF\xBB\xBFhello", 0.5));
  auto r = eng::Web::Get("http://x/doc");
  engine.StepSeconds(0.45);
  EXPECT_FALSE(r->IsDone());
  engine.StepSeconds(0.1);
  ASSERT_TRUE(r->IsDone());
  EXPECT_TRUE(r->Succeeded());
  EXPECT_EQ(r->Text(), "hello");
  EXPECT_EQ(r->StatusCode(), 200);
  EXPECT_EQ(fake().CountRequests("http://x/doc"), 1);
}

TEST_F(WebFakeTest, UnknownUrlsAndFailuresCarryAnErrorText) {
  fake().Respond("http://x/500", FakeResponse::Status(500));
  fake().Respond("http://x/down", FakeResponse::Failure("could not connect"));
  // This address was never registered, and the fake answers such requests with a 404.
  auto a = eng::Web::Get("http://x/none");
  auto b = eng::Web::Get("http://x/500");
  auto c = eng::Web::Get("http://x/down");
  engine.StepFrames(1);
  EXPECT_EQ(a->Error(), "HTTP 404");
  EXPECT_EQ(b->Error(), "HTTP 500");
  EXPECT_EQ(b->StatusCode(), 500);
  EXPECT_EQ(c->Error(), "could not connect");
}

TEST_F(WebFakeTest, ImagesDecodeOrFailWithoutATexture) {
  fake().Respond("http://x/a.png", FakeResponse::Png(8, 4));
  fake().Respond("http://x/b.png", FakeResponse::Ok("<html>not an image</html>"));
  auto a = eng::Web::GetTexture("http://x/a.png");
  auto b = eng::Web::GetTexture("http://x/b.png");
  engine.StepFrames(1);
  ASSERT_TRUE(a->GetTexture());
  EXPECT_EQ(a->GetTexture()->widthPx, 8);
  EXPECT_EQ(a->GetTexture()->heightPx, 4);
  EXPECT_EQ(a->GetTexture()->rgba[0], 0xff);
  EXPECT_TRUE(a->Error().empty());
  // The download itself worked, but its body is not an image, so the request still ends with an
  // error and no texture.
  EXPECT_FALSE(b->GetTexture());
  EXPECT_FALSE(b->Error().empty());
  EXPECT_TRUE(log.Contains(b->Error()));
}

class Fetcher : public eng::Component {
 public:
  std::string got;
  // Runs up to co_await, is suspended until the request is done, then goes on. The result is kept
  // in a member, so the test can read it once the routine has ended.
  eng::Routine Fetch() {
    auto r = eng::Web::Get("http://x/doc");
    co_await r->Wait();
    got = r->Error().empty() ? r->Text() : "error";
  }
};

TEST_F(WebFakeTest, ARoutineAwaitsTheDownload) {
  fake().Respond("http://x/doc", FakeResponse::Ok("body", 1.0));
  auto* go = eng::GameObject::Create("fetcher");
  auto* f = go->AddComponent<Fetcher>();
  f->StartRoutine("Fetch", f->Fetch());
  // 0.9 seconds is short of the 1.0 latency, so the routine is still waiting; the next step brings
  // the total to 1.1.
  engine.StepSeconds(0.9);
  EXPECT_EQ(f->got, "");
  engine.StepSeconds(0.2);
  EXPECT_EQ(f->got, "body");
}

TEST_F(WebFakeTest, StalledTransfersWaitForRelease) {
  fake().Stall("http://x/slow");
  auto r = eng::Web::Get("http://x/slow");
  // However much time passes, a stalled request neither finishes nor times out here, and it still
  // counts as in flight.
  engine.StepSeconds(10);
  EXPECT_FALSE(r->IsDone());
  EXPECT_EQ(fake().InFlight(), 1);
  fake().Release("http://x/slow");
  engine.StepFrames(1);
  EXPECT_TRUE(r->IsDone());
}

}  // namespace
