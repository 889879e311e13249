/*
 * Keeps analytics events in an SQLite queue until their delivery is confirmed, with a spool file
 * covering the time before they are committed. Record stamps an event, appends it to the spool and
 * collects it in frame_; BeginFrame or Flush hands the frame to one worker thread, which commits
 * it together with the spool mark. RequestUpload, TakeUpload and ConfirmUpload move queued rows
 * out and then remove them. Open must come first, as it replays the spool before the worker
 * starts. The threads share handed_, ready_, busy_ and stop_ under mutex_.
 */
#include "platform/services/sqlite_analytics_sink.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/services/analytics_delivery.h"
#include "platform/services/gzip.h"
#include "platform/services/sqlite_db.h"

namespace eng {
namespace {

// Can be run at every start, since each statement leaves existing tables and rows alone. CHECK(one
// = 1) holds the spool and meta tables to a single row. AUTOINCREMENT never reuses an id, so a
// range of delivered ids cannot match events queued later.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_queue(id INTEGER PRIMARY KEY AUTOINCREMENT, line BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS analytics_spool(one INTEGER PRIMARY KEY CHECK(one = 1), queued_up_to INTEGER);"
    "CREATE TABLE IF NOT EXISTS analytics_meta(one INTEGER PRIMARY KEY CHECK(one = 1), install_id TEXT NOT NULL,"
    " next_seq INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO analytics_spool VALUES(1, 0);";

// Statements the queue relies on; a file whose tables lack these columns is no queue of ours.
constexpr const char* kProbes[] = {
    "SELECT id, line FROM analytics_queue LIMIT 0",
    "SELECT queued_up_to FROM analytics_spool LIMIT 0",
    "SELECT install_id, next_seq FROM analytics_meta LIMIT 0",
};

// A stray retry list would hold a whole run in memory when the disk stays full.
constexpr size_t kMaxRetryLines = 20000;

int OpenAppend(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

std::string RandomInstallId() {
  std::random_device rd;
  char buf[33];
  // Each round writes 8 hex digits and a terminator, which the next round overwrites: offsets 0,
  // 8, 16 and 24 give 32 digits, and the last terminator lands in buf[32].
  for (int i = 0; i < 4; ++i) std::snprintf(buf + i * 8, 9, "%08x", static_cast<unsigned>(rd()));
  return std::string(buf, 32);
}

bool ParseMark(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be a number that is not negative: "120" passes, while "12x" and "-5" fail.
  // A failed parse may still have changed out.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && out >= 0;
}

}  // namespace

SqliteAnalyticsSink::SqliteAnalyticsSink(std::string dbPath, std::string linesPath)
    : dbPath_(std::move(dbPath)), linesPath_(std::move(linesPath)), spoolPath_(dbPath_ + ".spool") {}

SqliteAnalyticsSink::~SqliteAnalyticsSink() {
  // Delivery holds a reference to this sink, so it goes first, and the BeginFrame below then only
  // hands over the last frame. The worker empties handed_ before it obeys stop_, so that frame is
  // committed before the join returns and the database closes.
  delivery_.reset();
  BeginFrame();
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }
  db_.reset();
  if (linesFd_ >= 0) ::close(linesFd_);
  if (spoolFd_ >= 0) ::close(spoolFd_);
}

// Writes all of s, going on after short writes: if 60 of 100 bytes are taken, the next round
// offers the other 40. On false, part of s may already be in the file.
bool SqliteAnalyticsSink::WriteAll(int fd, const std::string& s) {
  const char* p = s.data();
  size_t n = s.size();
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

// Returns an empty string on success, else the reason. damaged tells OpenQueue whether moving the
// file aside can help; it stays false for a failure that a fresh file would meet as well, such as
// an unwritable place.
std::string SqliteAnalyticsSink::TryOpenQueue(bool& damaged) {
  damaged = false;
  std::error_code ec;
  if (std::filesystem::is_directory(dbPath_, ec)) {
    damaged = true;
    return "a folder stands in its place";
  }
  db_ = std::make_unique<SqliteDb>();
  int rc = db_->Open(dbPath_);
  // A file that is no database fails at its first read, which the journal mode is.
  if (rc == SQLITE_OK) rc = db_->Exec("PRAGMA journal_mode=WAL");
  // In WAL mode this skips the sync at each commit: a killed process loses no commits, while a
  // power cut may lose the latest ones but leaves the database consistent.
  if (rc == SQLITE_OK) rc = db_->Exec("PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) {
    damaged = SqliteDb::IsDamage(rc);
    // Without an open handle there is no connection to ask for its error, so the text comes from
    // the code alone.
    return db_->IsOpen() ? db_->ErrorText() : sqlite3_errstr(rc);
  }
  if (db_->QueryText("PRAGMA quick_check") != "ok") {
    damaged = true;
    return "failed its integrity check";
  }
  rc = db_->Exec(kSchema);
  if (rc != SQLITE_OK) {
    // Tables of the right names with other columns refuse the schema's own insert.
    damaged = !SqliteDb::IsUnwritable(rc);
    return db_->ErrorText();
  }
  for (const char* probe : kProbes) {
    // Preparing a statement already resolves its table and columns, so a mismatch shows up here
    // without any row being read.
    if (!db_->Prepare(probe).IsValid()) {
      damaged = true;
      return Str("its tables are not the queue's: ", db_->ErrorText());
    }
  }
  return "";
}

bool SqliteAnalyticsSink::OpenQueue() {
  bool damaged = false;
  std::string why = TryOpenQueue(damaged);
  if (!why.empty() && damaged) {
    // The connection has to be closed before the file is moved. The second attempt then creates a
    // new file, and there is no third: if that fails too, db_ stays null and the sink runs without
    // a queue.
    db_.reset();
    SqliteDb::MoveAsideDamaged(dbPath_, "analytics", why, "starting a fresh queue");
    why = TryOpenQueue(damaged);
  }
  if (why.empty() && !LoadMeta()) why = db_->ErrorText();
  if (!why.empty()) {
    Log::Error(Str("analytics: cannot open the queue ", dbPath_, " (", why, ")"));
    db_.reset();
    return false;
  }
  return true;
}

bool SqliteAnalyticsSink::LoadMeta() {
  // The random id is stored only if the row does not exist yet. On later starts the insert is
  // ignored, and the select below reads back the first id and the sequence reached.
  SqliteStatement add = db_->Prepare("INSERT OR IGNORE INTO analytics_meta VALUES(1, ?1, 1)");
  add.BindText(1, RandomInstallId());
  if (add.Step() != SQLITE_DONE) return false;
  SqliteStatement get = db_->Prepare("SELECT install_id, next_seq FROM analytics_meta");
  if (get.Step() != SQLITE_ROW) return false;
  installId_ = get.Bytes(0);
  nextSeq_ = std::max<int64_t>(1, get.Int(1));
  return true;
}

// Puts the id and sequence number at the front of a JSON object. With install id ab and seq 7,
// {"a":1} becomes {"id":"ab-7","seq":7,"a":1}. An empty object has only its two braces, so it gets
// no comma, which would make the JSON invalid.
std::string SqliteAnalyticsSink::Stamp(const std::string& json, int64_t seq) const {
  std::string head = Str("{\"id\":\"", installId_, '-', seq, "\",\"seq\":", seq);
  if (json.size() <= 2) return head + "}";
  return head + "," + json.substr(1);
}

// Rows queued by a version that did not stamp events get their id now, so a collector can
// tell them apart too. The file's user_version records that this was done: a full queue
// takes tens of milliseconds to scan, at every start otherwise.
void SqliteAnalyticsSink::StampOldRows() {
  if (db_->QueryText("PRAGMA user_version") == "1") return;
  SqliteStatement old =
      db_->Prepare("SELECT id, line FROM analytics_queue WHERE CAST(substr(line, 1, 6) AS TEXT) <> '{\"id\":'");
  std::vector<std::pair<int64_t, std::string>> rows;
  while (old.IsValid() && old.Step() == SQLITE_ROW) rows.emplace_back(old.Int(0), old.Bytes(1));
  // Ends the read before the same table is updated.
  old = SqliteStatement();
  SqliteStatement set = db_->Prepare("UPDATE analytics_queue SET line = ?1 WHERE id = ?2");
  db_->Exec("BEGIN");
  for (auto& [id, line] : rows) {
    // Stamp works on the bare object, and the newline is added again below; left on, it would be
    // doubled.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    set.BindBlob(1, Stamp(line, nextSeq_++) + "\n").Bind(2, id);
    set.Step();
    set.Reset();
  }
  db_->Exec(Str("UPDATE analytics_meta SET next_seq = ", nextSeq_));
  db_->Exec("PRAGMA user_version = 1");
  // user_version is part of the transaction, so after a rollback the file still counts as
  // unstamped and the next start tries again.
  if (db_->Exec("COMMIT") != SQLITE_OK) db_->Exec("ROLLBACK");
}

// The result speaks for the line file only. If the queue does not open, OpenQueue logs it and no
// worker starts; Record then writes to the line file alone.
bool SqliteAnalyticsSink::Open() {
  bool ok = true;
  if (!linesPath_.empty()) {
    // A copy of this run's events only: two runs into one file would mix theirs.
    linesFd_ = ::open(linesPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (linesFd_ < 0) {
      Log::Error(Str("analytics: cannot write ", linesPath_, ": ", std::strerror(errno)));
      ok = false;
      linesFailed_ = true;
    }
  }
  if (OpenQueue()) {
    // These two steps use db_ and nextSeq_ without a lock, which works only because the worker
    // does not exist yet. The replay also empties the spool before it is opened for appending.
    StampOldRows();
    ReplaySpool();
    spoolFd_ = OpenAppend(spoolPath_);
    if (spoolFd_ < 0) Log::Error(Str("analytics: cannot write ", spoolPath_, ": ", std::strerror(errno)));
    worker_ = std::thread([this] { Run(); });
  }
  return ok;
}

// Queues the spooled lines that were never committed. The mark says how many bytes of the spool
// are already in the queue, and reading starts there; when the mark cannot be used, the whole
// spool is read and the sequence numbers sort out the duplicates.
void SqliteAnalyticsSink::ReplaySpool() {
  std::string mark = db_->QueryText("SELECT queued_up_to FROM analytics_spool");
  std::string data;
  {
    std::ifstream in(spoolPath_, std::ios::binary);
    if (!in) return;
    std::ostringstream all;
    all << in.rdbuf();
    data = all.str();
  }
  const int64_t size = static_cast<int64_t>(data.size());
  int64_t from = 0;
  if (!ParseMark(mark, from)) {
    Log::Warning(Str("analytics: the spool mark '", mark.substr(0, 40), "' is no byte count; reading the whole spool"));
    // Set again because a failed parse can leave a number behind, such as 12 from "12x".
    from = 0;
  } else if (from > size || (from > 0 && data[size_t(from) - 1] != '\n')) {
    // A mark past the end or inside a line belongs to another spool than this one; the
    // sequence numbers still tell which of its lines are queued.
    from = 0;
  }

  Batch batch;
  int dropped = 0;
  const std::string ours = installId_ + "-";
  size_t pos = size_t(from);
  // Only whole lines count: a line cut short by a kill was never reported as written.
  for (size_t end; (end = data.find('\n', pos)) != std::string::npos; pos = end + 1) {
    std::string line = data.substr(pos, end - pos);
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      ++dropped;
      continue;
    }
    auto id = j.find("id");
    auto seq = j.find("seq");
    bool stamped = id != j.end() && id->is_string() && seq != j.end() && seq->is_number_integer();
    if (stamped && id->get<std::string>().rfind(ours, 0) == 0) {
      int64_t n = seq->get<int64_t>();
      if (n < nextSeq_) continue;  // committed before the run ended
      nextSeq_ = n + 1;
    } else if (!stamped) {
      // Only one of the two keys, or one of the wrong type, is no stamp. Both go before stamping,
      // or the object would hold the same key twice.
      if (j.contains("id") || j.contains("seq")) {
        j.erase("id");
        j.erase("seq");
        line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      }
      line = Stamp(line, nextSeq_++);
    }
    // Lines stamped by another install (a queue that was moved aside) keep their ids.
    batch.lines.push_back(line + "\n");
  }
  batch.spoolEnd = size;
  batch.nextSeq = nextSeq_;
  commitsSinceTrim_ = 100;  // trim with this commit
  Commit(batch);
  if (!batch.lines.empty())
    Log::Warning(Str("analytics: queued ", batch.lines.size(), " events that an earlier run left spooled"));
  if (dropped > 0) Log::Warning(Str("analytics: dropped ", dropped, " spooled lines that are no JSON object"));
  // The spool starts empty; a kill between these two steps leaves a mark past its end,
  // which reads as nothing left.
  if (::truncate(spoolPath_.c_str(), 0) == 0) db_->Exec("UPDATE analytics_spool SET queued_up_to = 0");
  else spoolBytes_ = size;  // appending goes on after what is there, as the mark says
}

// Stores the lines, the spool mark and the next sequence number in one transaction. A kill before
// COMMIT leaves all three as they were, and the next start replays the same lines from the spool.
// Runs on the worker, except for the replay's call before that thread starts.
void SqliteAnalyticsSink::Commit(const Batch& batch) {
  if (!db_) return;
  SqliteStatement insert = db_->Prepare("INSERT INTO analytics_queue(line) VALUES(?1)");
  db_->Exec("BEGIN");
  bool ok = insert.IsValid();
  auto add = [&](const std::string& l) {
    insert.BindBlob(1, l);
    if (insert.Step() != SQLITE_DONE) ok = false;
    insert.Reset();
  };
  // Lines from failed commits go in first, so row ids keep the order of recording.
  for (auto& l : retry_) add(l);
  for (auto& l : batch.lines) add(l);
  if (batch.spoolEnd >= 0) db_->Exec(Str("UPDATE analytics_spool SET queued_up_to = ", batch.spoolEnd));
  // MAX keeps the stored number from going backwards, which would let ids be given out twice.
  if (batch.nextSeq > 0) db_->Exec(Str("UPDATE analytics_meta SET next_seq = MAX(next_seq, ", batch.nextSeq, ")"));
  if (!ok || db_->Exec("COMMIT") != SQLITE_OK) {
    Log::Error(Str("analytics: cannot queue events (", db_->ErrorText(), "); trying again with the next ones"));
    db_->Exec("ROLLBACK");
    // The rollback also undid the spool mark. The next commit that succeeds stores these lines
    // along with its own later mark.
    retry_.insert(retry_.end(), batch.lines.begin(), batch.lines.end());
    // Drops the oldest lines: of 20500, the first 500 go.
    if (retry_.size() > kMaxRetryLines) retry_.erase(retry_.begin(), retry_.end() - kMaxRetryLines);
    return;
  }
  retry_.clear();
  if (++commitsSinceTrim_ >= 100) {
    commitsSinceTrim_ = 0;
    // Counts by id, not by rows: with a newest id of 1000 and a limit of 300, rows up to 700 go.
    // Gaps left by delivered rows mean that fewer rows than the limit may remain.
    db_->Exec(Str("DELETE FROM analytics_queue WHERE id <= (SELECT MAX(id) FROM analytics_queue) - ", kMaxQueued));
    if (int n = sqlite3_changes(db_->Handle()); n > 0)
      Log::Warning(Str("analytics: the queue holds its limit of ", kMaxQueued, " events; dropped the ", n, " oldest"));
  }
}

// Builds one request body from the oldest rows that fit both limits. With maxBytes 1000 and lines
// of 400 bytes, two are taken and the third sets more. The mutex is held only to publish the
// result, so the main thread does not wait for the reading or compressing.
void SqliteAnalyticsSink::Prepare(const Task& task) {
  AnalyticsUpload up;
  if (db_) {
    SqliteStatement s = db_->Prepare("SELECT id, line FROM analytics_queue ORDER BY id LIMIT ?1");
    s.Bind(1, int64_t{task.maxEvents});
    std::string raw;
    std::vector<int64_t> oversized;
    while (s.IsValid() && s.Step() == SQLITE_ROW) {
      int64_t id = s.Int(0);
      std::string line = s.Bytes(1);
      // Only rows ahead of the first accepted one are dropped here. An oversized row further on
      // ends the batch through the size check below and is dropped once it comes first, so firstId
      // to lastId never spans a row that was not sent.
      if (line.size() > task.maxBytes && up.events == 0) {
        // No request could ever carry it; kept, it would hold back every event after it.
        oversized.push_back(id);
        continue;
      }
      if (raw.size() + line.size() > task.maxBytes) {
        up.more = true;
        break;
      }
      if (up.events == 0) up.firstId = id;
      up.lastId = id;
      ++up.events;
      raw += line;
    }
    s = SqliteStatement();
    for (int64_t id : oversized) {
      db_->Exec(Str("DELETE FROM analytics_queue WHERE id = ", id));
      Log::Warning(Str("analytics: dropped a queued event of more than ", task.maxBytes,
                       " bytes, the most one request may carry"));
    }
    up.rawBytes = raw.size();
    // A full batch counts as having more behind it, even if it took the last row.
    if (up.events == task.maxEvents) up.more = true;
    if (up.events > 0) up.body = GzipCompress(raw);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  ready_ = std::move(up);
}

void SqliteAnalyticsSink::Confirm(const Task& task) {
  if (!db_) return;
  SqliteStatement del = db_->Prepare("DELETE FROM analytics_queue WHERE id BETWEEN ?1 AND ?2");
  // The range covers just the rows of that upload, since newer events get higher ids. Rows that
  // trimming removed in the meantime make no difference.
  del.Bind(1, task.firstId).Bind(2, task.lastId);
  if (del.Step() != SQLITE_DONE)
    Log::Error(Str("analytics: cannot remove delivered events from the queue (", db_->ErrorText(), ")"));
}

void SqliteAnalyticsSink::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
    // Stops only once nothing is left to do, so tasks handed over before stop_ was set still run.
    if (handed_.empty() && stop_) break;
    std::deque<Task> tasks;
    tasks.swap(handed_);
    // Set under the same lock as the swap. Otherwise Flush could find handed_ empty and return
    // while the tasks were still running.
    busy_ = true;
    lock.unlock();
    for (auto& t : tasks) {
      switch (t.kind) {
        case Task::Kind::Commit: Commit(t.batch); break;
        case Task::Kind::Prepare: Prepare(t); break;
        case Task::Kind::Confirm: Confirm(t); break;
      }
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

// One worker runs the tasks in the order given, so a Confirm handed over before a Prepare has
// removed its rows by the time Prepare reads the queue.
void SqliteAnalyticsSink::Hand(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handed_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void SqliteAnalyticsSink::Record(const AnalyticsEvent& event) {
  std::string json = event.ToJsonLine();
  // The spool first: it is what the queue is made of, the line file only a copy.
  if (spoolFd_ >= 0 && !spoolFailed_) {
    // After Open, nextSeq_ is used on the recording side only; the worker sees the copy that
    // travels in the batch.
    std::string line = Stamp(json, nextSeq_++) + "\n";
    if (WriteAll(spoolFd_, line)) {
      spoolBytes_ += int64_t(line.size());
      frame_.spoolEnd = spoolBytes_;
    } else {
      // Ends spooling for this run. A partly written line thus stays last and without its newline,
      // and a replay passes over it. This event and later ones still reach the queue through
      // frame_.
      spoolFailed_ = true;
      Log::Error(Str("analytics: cannot write ", spoolPath_, ": ", std::strerror(errno)));
    }
    frame_.lines.push_back(std::move(line));
    frame_.nextSeq = nextSeq_;
  } else if (worker_.joinable()) {
    frame_.lines.push_back(Stamp(json, nextSeq_++) + "\n");
    frame_.nextSeq = nextSeq_;
  }
  if (linesFd_ >= 0 && !linesFailed_) {
    // The line file gets the event as it came, without id and seq.
    json += '\n';
    if (!WriteAll(linesFd_, json)) {
      linesFailed_ = true;
      Log::Error(Str("analytics: cannot write ", linesPath_, ": ", std::strerror(errno)));
    }
  }
  if (delivery_) delivery_->EventRecorded();
}

void SqliteAnalyticsSink::BeginFrame() {
  if (!frame_.lines.empty() && worker_.joinable()) {
    Task t;
    // All events of a frame travel as one task and so share one transaction. They are handed over
    // before delivery runs, so an upload it requests from there can already include them.
    t.batch = std::move(frame_);
    Hand(std::move(t));
  }
  frame_ = {};
  if (delivery_) delivery_->BeginFrame();
}

void SqliteAnalyticsSink::Flush() {
  if (!frame_.lines.empty() && worker_.joinable()) {
    Task t;
    t.batch = std::move(frame_);
    Hand(std::move(t));
  }
  frame_ = {};
  std::unique_lock<std::mutex> lock(mutex_);
  // Both conditions are needed, as handed_ is already empty while the worker runs the tasks it
  // took. Without a worker the wait ends at once.
  idle_.wait(lock, [this] { return handed_.empty() && !busy_; });
}

int64_t SqliteAnalyticsSink::QueuedCount() {
  Flush();
  if (!db_) return 0;
  // Flush has left the worker idle, and it needs this mutex to take another task, so the
  // connection is not used from both threads.
  std::lock_guard<std::mutex> lock(mutex_);
  std::string n = db_->QueryText("SELECT COUNT(*) FROM analytics_queue");
  int64_t count = 0;
  return ParseMark(n, count) ? count : 0;
}

void SqliteAnalyticsSink::DeliverTo(std::string collectorUrl) {
  delivery_ = std::make_unique<AnalyticsDelivery>(*this, std::move(collectorUrl));
}

void SqliteAnalyticsSink::RequestUpload(int maxEvents, size_t maxBytes) {
  if (!worker_.joinable()) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With no worker to answer, an empty upload is set at once, so a caller polling TakeUpload is
    // not left waiting.
    ready_ = AnalyticsUpload{};
    return;
  }
  Task t;
  t.kind = Task::Kind::Prepare;
  t.maxEvents = maxEvents;
  t.maxBytes = maxBytes;
  Hand(std::move(t));
}

std::optional<AnalyticsUpload> SqliteAnalyticsSink::TakeUpload() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Hands out each result once. No value means it is not ready yet, while an upload with events at
  // 0 means there was nothing to send.
  return std::exchange(ready_, std::nullopt);
}

void SqliteAnalyticsSink::ConfirmUpload(const AnalyticsUpload& upload) {
  // An empty upload has no rows to remove. Rows of an upload that is never confirmed stay queued,
  // and a later Prepare reads them again.
  if (!worker_.joinable() || upload.events == 0) return;
  Task t;
  t.kind = Task::Kind::Confirm;
  t.firstId = upload.firstId;
  t.lastId = upload.lastId;
  Hand(std::move(t));
}

}  // namespace eng
