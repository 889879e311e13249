#include "platform/services/sqlite_analytics_sink.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/services.h"
#include "services_fixture.h"
#include "support/temp_dir.h"

namespace {

using eng::Analytics;
using eng::ProgressionStatus;

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class SqliteAnalyticsSinkTest : public ServicesTest {
 protected:
  TempDir dir;
  std::string db = dir.File("analytics.db");
  std::string lines = dir.File("a.jsonl");

  eng::SqliteAnalyticsSink& Install(const std::string& file) {
    auto sink = std::make_unique<eng::SqliteAnalyticsSink>(db, file);
    sink->Open();
    auto& ref = *sink;
    eng::Services::Get().Install(std::move(sink));
    return ref;
  }
  static void SendThree(int base) {
    for (int i = 0; i < 3; ++i) Analytics::ProgressionEvent(ProgressionStatus::Start, eng::Str("E", base + i));
  }
  // Runs fn in a child that is killed right after fn returns; nothing is closed or flushed.
  static void InKilledChild(const std::function<void()>& fn) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      fn();
      char c = 1;
      if (write(fds[1], &c, 1) != 1) _exit(3);
      for (;;) pause();
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
  }
};

TEST_F(SqliteAnalyticsSinkTest, WritesEachEventAsALineInOrderAndQueuesItOnceAFrame) {
  auto& sink = Install(lines);
  engine.StepFrames(60);
  SendThree(0);
  Analytics::CustomEvent("LevelComplete_MyEvent", {{"LevelNumber", 1}, {"CarUnlocked", 1}});
  EXPECT_EQ(ReadLines(lines).size(), 4u);  // in the file when the call returns
  engine.StepFrames(1);
  EXPECT_EQ(sink.QueuedCount(), 4);
  auto got = ReadLines(lines);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], "{\"t\":1.000,\"kind\":\"progression\",\"status\":\"Start\",\"name\":\"E0\",\"name2\":null,\"score\":0}");
  EXPECT_EQ(got[3], "{\"t\":1.000,\"kind\":\"custom\",\"name\":\"LevelComplete_MyEvent\",\"values\":{\"LevelNumber\":1,\"CarUnlocked\":1}}");
}

TEST_F(SqliteAnalyticsSinkTest, NothingIsLostWhenTheProcessIsKilledAfterTheCall) {
  InKilledChild([&] {
    Install(lines);
    SendThree(0);
  });
  EXPECT_EQ(ReadLines(lines).size(), 3u);
}

TEST_F(SqliteAnalyticsSinkTest, EventsSpooledByAKilledRunReachTheQueueOnce) {
  InKilledChild([&] {
    Install("");
    SendThree(0);  // killed before any frame moved them into the queue
  });
  // A kill in the middle of a write leaves a torn last line, which was never reported written.
  std::ofstream(db + ".spool", std::ios::app) << "{\"t\":1.0,\"kind\":";
  {
    eng::Engine next;
    auto& sink = Install("");
    EXPECT_EQ(sink.QueuedCount(), 3);
    SendThree(3);
    next.StepFrames(1);
    EXPECT_EQ(sink.QueuedCount(), 6);
  }
  eng::Engine third;
  EXPECT_EQ(Install("").QueuedCount(), 6);
  EXPECT_TRUE(log.Contains("analytics: queued 3 events that an earlier run left spooled"));
}

TEST_F(SqliteAnalyticsSinkTest, WithoutAFileEventsStayQueued) {
  auto& sink = Install("");
  SendThree(0);
  engine.StepFrames(2);
  EXPECT_EQ(sink.QueuedCount(), 3);
}

TEST_F(SqliteAnalyticsSinkTest, AFileThatCannotBeWrittenIsAnError) {
  eng::SqliteAnalyticsSink sink(db, dir.File("no/such/folder/a.jsonl"));
  EXPECT_FALSE(sink.Open());
  EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
