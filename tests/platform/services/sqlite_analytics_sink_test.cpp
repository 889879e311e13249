/*
 * Follows analytics events from the call into a spool file beside the database, on into the
 * analytics_queue table and, when a path is given, into a plain line file. A later run is played
 * by installing another sink on the same database, a crash by a child process that is killed. The
 * tests then count queued events and read the table directly to show that each event arrives once
 * and in order. They also cover torn or foreign spool lines, wrong marks and damaged databases.
 */
#include "platform/services/sqlite_analytics_sink.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/services/services.h"
#include "platform/services/sqlite_db.h"
#include "services_fixture.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"

namespace {

using eng::Analytics;
using eng::ProgressionStatus;

// Lines come back without their newline, and a missing file gives an empty list. A last line with
// no newline counts as a line too.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// dir is declared first because the initializers of db and lines use it.
class SqliteAnalyticsSinkTest : public ServicesTest {
 protected:
  TempDir dir;
  std::string db = dir.File("analytics.db");
  std::string lines = dir.File("a.jsonl");

  // Installs a sink on the shared database; an empty file name means no line file. The reference
  // is taken before the move, since Services owns the sink from then on, and it must not be used
  // after another sink has been installed.
  eng::SqliteAnalyticsSink& Install(const std::string& file) {
    auto sink = std::make_unique<eng::SqliteAnalyticsSink>(db, file);
    sink->Open();
    auto& ref = *sink;
    eng::Services::Get().Install(std::move(sink));
    return ref;
  }
  // Names count up from base: SendThree(3) sends E3, E4 and E5, so tests can tell the runs apart
  // by name.
  static void SendThree(int base) {
    for (int i = 0; i < 3; ++i) Analytics::ProgressionEvent(ProgressionStatus::Start, eng::Str("E", base + i));
  }
  // Runs fn in a child that is killed right after fn returns; nothing is closed or flushed.
  static void InKilledChild(const std::function<void()>& fn) {
    // The check wants death by a signal. A child that ended by itself could have closed its files
    // and would prove nothing about a kill.
    int status = RunInKilledChild(fn);
    ASSERT_TRUE(status != -1 && WIFSIGNALED(status));
  }
};

// The queued lines, oldest first.
std::vector<std::string> QueuedLines(const std::string& db) {
  eng::SqliteDb d;
  std::vector<std::string> out;
  if (d.Open(db, true) != 0) return out;
  // The id grows with each insert, so this order is the order of queueing. Step returns SQLite's
  // row code 100 while there are rows left. A database that cannot be opened gives an empty list.
  eng::SqliteStatement s = d.Prepare("SELECT line FROM analytics_queue ORDER BY id");
  while (s.IsValid() && s.Step() == 100) out.push_back(s.Bytes(0));
  return out;
}

void SetMark(const std::string& db, const std::string& value) {
  eng::SqliteDb d;
  ASSERT_EQ(d.Open(db), 0);
  eng::SqliteStatement s = d.Prepare("UPDATE analytics_spool SET queued_up_to = ?1");
  // Bound as text so that marks which are no numbers can be stored as well; SQLite keeps such text
  // even in a column declared INTEGER.
  s.BindText(1, value);
  ASSERT_EQ(s.Step(), 101);
}

TEST_F(SqliteAnalyticsSinkTest, WritesEachEventAsALineInOrderAndQueuesItOnceAFrame) {
  auto& sink = Install(lines);
  // Sixty frames bring the engine clock to 1.000, the t expected in the lines below.
  engine.StepFrames(60);
  SendThree(0);
  Analytics::CustomEvent("LevelComplete_MyEvent", {{"LevelNumber", 1}, {"CarUnlocked", 1}});
  EXPECT_EQ(ReadLines(lines).size(), 4u);  // in the file when the call returns
  engine.StepFrames(1);
  EXPECT_EQ(sink.QueuedCount(), 4);
  auto got = ReadLines(lines);
  ASSERT_EQ(got.size(), 4u);
  // Fields the caller left out are still written, name2 as null and score as 0, so the form of a
  // progression line does not vary.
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
    // No frame has run yet, so the three events come from the recovery at start, and the torn line
    // is not counted.
    EXPECT_EQ(sink.QueuedCount(), 3);
    SendThree(3);
    next.StepFrames(1);
    EXPECT_EQ(sink.QueuedCount(), 6);
  }
  eng::Engine third;
  // Still 6 and not 9: the spooled lines were taken over once and are not read in again by a later
  // run.
  EXPECT_EQ(Install("").QueuedCount(), 6);
  EXPECT_TRUE(log.Contains("analytics: queued 3 events that an earlier run left spooled"));
}

TEST_F(SqliteAnalyticsSinkTest, WithoutAFileEventsStayQueued) {
  auto& sink = Install("");
  SendThree(0);
  engine.StepFrames(2);
  // Two frames have passed and the count is still 3, so a second frame does not queue the same
  // events again.
  EXPECT_EQ(sink.QueuedCount(), 3);
}

TEST_F(SqliteAnalyticsSinkTest, TheLineFileHoldsOnlyThisRunsEvents) {
  for (int run = 0; run < 2; ++run) {
    eng::Engine e;
    Install(lines);
    SendThree(run * 3);
  }
  auto got = ReadLines(lines);
  // The second run sent E3 to E5. Three lines starting with E3 mean that installing the sink
  // emptied the file, whereas appending would give six.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0].find("\"name\":\"E3\""), std::string::npos) << got[0];
}

TEST_F(SqliteAnalyticsSinkTest, QueuedEventsCarryAnInstallIdAndASequenceThatGoesOnAcrossRuns) {
  std::string install;
  for (int run = 0; run < 2; ++run) {
    eng::Engine e;
    auto& sink = Install(lines);
    // The first run's id is the reference; the second run must read the same one back from the
    // database.
    if (run == 0) install = sink.InstallId();
    EXPECT_EQ(sink.InstallId(), install);
    SendThree(run * 3);
    // Moves the events into the queue without waiting for a frame.
    sink.Flush();
  }
  EXPECT_EQ(install.size(), 32u);
  auto queued = QueuedLines(db);
  ASSERT_EQ(queued.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    auto j = nlohmann::json::parse(queued[size_t(i)]);
    // The sequence starts at 1 and does not restart with the run: the second run's first event, i
    // = 3, has seq 4, the id "<install>-4" and the name E3.
    EXPECT_EQ(j["seq"], i + 1);
    EXPECT_EQ(j["id"], eng::Str(install, "-", i + 1));
    EXPECT_EQ(j["name"], eng::Str("E", i));
  }
  // The line file keeps the game's own form of each event.
  EXPECT_EQ(ReadLines(lines)[0].rfind("{\"t\":", 0), 0u);
}

TEST_F(SqliteAnalyticsSinkTest, EventsQueuedByAnEarlierVersionWithoutIdsGetThemBeforeNewOnes) {
  {
    eng::SqliteDb d;
    ASSERT_EQ(d.Open(db), 0);
    // Sets up the older form by hand: a queue and a mark of 0, but no stored install id, and a
    // queued line without id or seq.
    d.Exec("CREATE TABLE analytics_queue(id INTEGER PRIMARY KEY AUTOINCREMENT, line BLOB NOT NULL);"
           "CREATE TABLE analytics_spool(one INTEGER PRIMARY KEY CHECK(one = 1), queued_up_to INTEGER);"
           "INSERT INTO analytics_spool VALUES(1, 0);"
           "INSERT INTO analytics_queue(line) VALUES(CAST('{\"t\":1.000,\"kind\":\"custom\",\"name\":\"Old\",\"values\":{}}\n' AS BLOB));");
  }
  {
    auto& sink = Install("");
    SendThree(0);
    // No frame has been stepped and the sink is still installed, yet both this count and the table
    // read below hold the old event and the three new ones.
    EXPECT_EQ(sink.QueuedCount(), 4);
  }
  auto queued = QueuedLines(db);
  ASSERT_EQ(queued.size(), 4u);
  auto old = nlohmann::json::parse(queued[0]);
  EXPECT_EQ(old["name"], "Old");
  // The old event is numbered first, so the three new ones get 2 to 4 and the sequence agrees with
  // the queue order.
  EXPECT_EQ(old["seq"], 1);
  EXPECT_EQ(nlohmann::json::parse(queued[3])["seq"], 4);
}

// What a killed run leaves: six whole lines in the spool, three of them queued, a torn last
// line, and a mark that may be anything.
TEST_F(SqliteAnalyticsSinkTest, AnySpoolMarkQueuesEachSpooledEventOnceAndNoCutOffLine) {
  struct Case {
    const char* mark;
    // A negative mark is warned about as well, while a plain number too large for the file is not.
    bool warned;  // the mark is no number at all
  } cases[] = {
      {"0", false}, {"abc", true}, {"", true}, {"-5", true}, {"12abc", true},
      {"99999999999", false},  // past the spool's end
      {"7", false},            // inside the first line
      {"99999999999999999999999", true},  // no 64-bit number
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.mark);
    // Each row starts from an empty folder, or the events of the row before would be counted
    // again.
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(e.path());
    {
      eng::Engine first;
      auto& sink = Install("");
      SendThree(0);
      first.StepFrames(1);
      EXPECT_EQ(sink.QueuedCount(), 3);
    }
    // This run leaves E3 to E5 both queued and spooled, and E6 to E8 in the spool alone. Recovery
    // has to tell the two groups apart.
    InKilledChild([&] {
      auto& sink = Install("");
      SendThree(3);
      engine.StepFrames(1);
      sink.Flush();  // queued, and still in the spool
      SendThree(6);  // spooled, never committed
    });
    std::ofstream(db + ".spool", std::ios::app) << "{\"t\":1.0,\"kind\":";
    SetMark(db, c.mark);
    log.Clear();
    eng::Engine next;
    auto& sink = Install("");
    // Three from the first run and six from the killed one. Trusting the mark alone would fail
    // both ways: 0 would queue all six spooled lines again and give 12, and a mark past the end
    // would skip E6 to E8 and give 6.
    EXPECT_EQ(sink.QueuedCount(), 9);
    // A multiset keeps repeats, so an event queued twice shows up; a set would hide it.
    std::multiset<std::string> names;
    for (auto& l : QueuedLines(db)) names.insert(nlohmann::json::parse(l)["name"].get<std::string>());
    EXPECT_EQ(names, (std::multiset<std::string>{"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8"}));
    EXPECT_EQ(log.Contains("is no byte count"), c.warned);
    EXPECT_TRUE(log.Contains("analytics: queued 3 events that an earlier run left spooled"));
  }
}

TEST_F(SqliteAnalyticsSinkTest, SpooledLinesThatAreNoJsonObjectAreDroppedAndCounted) {
  { eng::Engine e; Install(""); }
  // Five lines: plain text, an array, a string, two raw bytes and an unclosed object. It is an
  // array so that its size is known; the NUL inside would end a C string early.
  const char junk[] = "not json\n[1,2]\n\"text\"\n\x00\xff\n{\"unclosed\":\n";
  // Seven lines in all, with the junk between two whole objects. The last one has an id that is a
  // number and a seq that is text, so it is kept, but its stamps must be replaced.
  std::ofstream(db + ".spool", std::ios::binary)
      << "{\"t\":1.000,\"kind\":\"custom\",\"name\":\"Kept\",\"values\":{}}\n"
      << std::string(junk, sizeof junk - 1)
      << "{\"id\":7,\"seq\":\"x\",\"name\":\"OddStamp\"}\n";
  eng::Engine next;
  auto& sink = Install("");
  EXPECT_EQ(sink.QueuedCount(), 2);
  EXPECT_TRUE(log.Contains("analytics: dropped 5 spooled lines that are no JSON object"));
  auto queued = QueuedLines(db);
  ASSERT_EQ(queued.size(), 2u);
  for (auto& l : queued) {
    auto j = nlohmann::json::parse(l);
    // Holds for OddStamp too, whose own id of 7 and seq of "x" have the wrong types.
    EXPECT_TRUE(j["id"].is_string()) << l;
    EXPECT_TRUE(j["seq"].is_number_integer()) << l;
  }
}

TEST_F(SqliteAnalyticsSinkTest, ADamagedQueueIsMovedAsideAndAFreshOneKeepsTheEvents) {
  namespace fs = std::filesystem;
  // The spool of the run before the damage still holds its events: they come back too.
  struct Case {
    const char* what;
    std::function<void()> damage;
    // Events that an earlier run left in the spool and that must come back. Only the truncated
    // case has such a run, so the others stay at 0.
    int64_t spooled = 0;
  } cases[] = {
      {"random bytes", [&] {
         std::ofstream f(db, std::ios::binary);
         // A fixed formula gives the same bytes on each run, so a failure can be repeated.
         for (int i = 0; i < 8192; ++i) f << char((i * 7919) % 251);
       }},
      {"truncated", [&] {
         {
           eng::Engine e;
           auto& sink = Install("");
           // 300 names of 200 bytes make at least 60000 bytes, so the database spans many pages
           // and the cut removes real content.
           for (int i = 0; i < 300; ++i) Analytics::CustomEvent(std::string(200, 'n'));
           sink.Flush();
         }
         // The extra 100 bytes put the cut inside a page and not on a page boundary.
         fs::resize_file(db, fs::file_size(db) / 2 + 100);
       }, 300},
      {"a folder", [&] { fs::create_directories(db + "/inside"); }},
      {"other tables", [&] {
         // A healthy SQLite file whose tables have the right names but the wrong columns. It must
         // be treated as damaged, though SQLite itself finds nothing wrong with it.
         eng::SqliteDb d;
         d.Open(db);
         d.Exec("CREATE TABLE analytics_queue(x); CREATE TABLE analytics_spool(y);");
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
    c.damage();
    log.Clear();
    {
      eng::Engine e;
      auto& sink = Install("");
      SendThree(0);
      // The three new events plus what the spool gives back: 303 in the truncated case, 3 in the
      // others.
      EXPECT_EQ(sink.QueuedCount(), 3 + c.spooled);
    }
    ASSERT_GE(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("analytics: " + db + " is damaged ("), std::string::npos)
        << log.Entries()[0].text;
    EXPECT_NE(log.Entries()[0].text.find("); moved aside to " + db + ".damaged-"), std::string::npos);
    EXPECT_FALSE(log.Contains("cannot open the queue"));
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind("analytics.db.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    eng::Engine again;
    // Opening once more gives the same count, so the fresh database is sound and the recovered
    // events were not queued a second time.
    EXPECT_EQ(Install("").QueuedCount(), 3 + c.spooled);
  }
}

TEST_F(SqliteAnalyticsSinkTest, AFileThatCannotBeWrittenIsAnError) {
  // The database path is usable and only the line file's folder is missing, which alone makes Open
  // fail, with a single log entry.
  eng::SqliteAnalyticsSink sink(db, dir.File("no/such/folder/a.jsonl"));
  EXPECT_FALSE(sink.Open());
  EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
