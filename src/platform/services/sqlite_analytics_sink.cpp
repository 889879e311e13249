/*
 * Writes event lines to a file at once and copies them into an SQLite table later. Record appends
 * and collects lines on the caller's thread, BeginFrame moves them as one batch into handed_ under
 * mutex_, and Run commits the batches on a worker thread. Open has to come first: it replays the
 * spool and starts the worker, without which collected lines are dropped. Flush waits on idle_
 * until no batch is queued or being committed.
 */
#include "platform/services/sqlite_analytics_sink.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/services/sqlite_db.h"

namespace eng {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_queue(id INTEGER PRIMARY KEY AUTOINCREMENT, line BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS analytics_spool(one INTEGER PRIMARY KEY CHECK(one = 1), queued_up_to INTEGER);"
    "INSERT OR IGNORE INTO analytics_spool VALUES(1, 0);";

// O_APPEND puts each write at the current end of the file; O_CLOEXEC keeps spawned programs from
// inheriting the descriptor.
int OpenAppend(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

}  // namespace

// The spool path is built from the member dbPath_, since the parameter is already moved from; this
// needs dbPath_ to be declared first.
SqliteAnalyticsSink::SqliteAnalyticsSink(std::string dbPath, std::string linesPath)
    : dbPath_(std::move(dbPath)), linesPath_(std::move(linesPath)), spoolPath_(dbPath_ + ".spool") {}

SqliteAnalyticsSink::~SqliteAnalyticsSink() {
  // Hands over the last frame before stop_ is set. Run leaves only when handed_ is empty, so this
  // batch still reaches Commit.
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

// write may take only part of the data: if 60 of 100 bytes go out, p moves on by 60 and n drops to
// 40. On false, errno still holds the reason for the caller to log.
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

bool SqliteAnalyticsSink::OpenQueue() {
  db_ = std::make_unique<SqliteDb>();
  if (db_->Open(dbPath_) || db_->Exec("PRAGMA journal_mode=WAL") || db_->Exec("PRAGMA synchronous=NORMAL") ||
      db_->Exec(kSchema)) {
    Log::Error(Str("analytics: cannot open the queue ", dbPath_, " (", db_->ErrorText(), ")"));
    db_.reset();
    return false;
  }
  return true;
}

bool SqliteAnalyticsSink::Open() {
  bool ok = true;
  if (!linesPath_.empty()) {
    linesFd_ = OpenAppend(linesPath_);
    if (linesFd_ < 0) {
      Log::Error(Str("analytics: cannot write ", linesPath_, ": ", std::strerror(errno)));
      ok = false;
      linesFailed_ = true;
    }
  }
  // The replay uses db_ without a lock and empties the spool file, so it must end before the
  // worker starts and before new lines are appended. A queue that fails to open does not change
  // the result.
  if (OpenQueue()) {
    ReplaySpool();
    spoolFd_ = OpenAppend(spoolPath_);
    if (spoolFd_ < 0) Log::Error(Str("analytics: cannot write ", spoolPath_, ": ", std::strerror(errno)));
    worker_ = std::thread([this] { Run(); });
  }
  return ok;
}

void SqliteAnalyticsSink::ReplaySpool() {
  int64_t from = 0;
  std::string upTo = db_->QueryText("SELECT queued_up_to FROM analytics_spool");
  if (!upTo.empty()) from = std::stoll(upTo);
  std::ifstream in(spoolPath_, std::ios::binary);
  if (in) {
    in.seekg(0, std::ios::end);
    int64_t size = in.tellg();
    Batch batch;
    // With a mark of 300 and a size of 500, reading starts at byte 300, just after the last line
    // already queued.
    if (from < size) {
      in.seekg(from);
      // Only whole lines count: a line cut short by a kill was never reported as written.
      for (std::string l; std::getline(in, l);)
        if (!in.eof()) batch.lines.push_back(l + "\n");
    }
    // The mark covers the whole file, so a kill before the truncation below does not queue these
    // lines twice.
    batch.spoolEnd = size;
    commitsSinceTrim_ = 100;  // trim with this commit
    Commit(batch);
    if (!batch.lines.empty())
      Log::Warning(Str("analytics: queued ", batch.lines.size(), " events that an earlier run left spooled"));
  }
  in.close();
  // The spool starts empty; a kill between these two steps leaves a mark past its end,
  // which reads as nothing left.
  if (::truncate(spoolPath_.c_str(), 0) == 0) db_->Exec("UPDATE analytics_spool SET queued_up_to = 0");
}

void SqliteAnalyticsSink::Commit(const Batch& batch) {
  if (!db_) return;
  SqliteStatement insert = db_->Prepare("INSERT INTO analytics_queue(line) VALUES(?1)");
  // The lines and the spool mark share one transaction: a mark without its lines would lose
  // events, and lines without their mark would be queued again.
  db_->Exec("BEGIN");
  for (auto& l : batch.lines) {
    insert.BindBlob(1, l);
    insert.Step();
    insert.Reset();
  }
  if (batch.spoolEnd >= 0) db_->Exec(Str("UPDATE analytics_spool SET queued_up_to = ", batch.spoolEnd));
  if (db_->Exec("COMMIT") != SQLITE_OK) {
    Log::Error(Str("analytics: cannot queue events (", db_->ErrorText(), ")"));
    db_->Exec("ROLLBACK");
    return;
  }
  // The table may pass the limit between trims. With a highest id of 100250, rows up to id 250 go.
  if (++commitsSinceTrim_ >= 100) {
    commitsSinceTrim_ = 0;
    db_->Exec(Str("DELETE FROM analytics_queue WHERE id <= (SELECT MAX(id) FROM analytics_queue) - ", kMaxQueued));
  }
}

void SqliteAnalyticsSink::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
    if (handed_.empty() && stop_) break;
    std::vector<Batch> batches;
    // Taking all batches at once lets the commits run unlocked, so BeginFrame does not wait for
    // the disk. busy_ tells Flush that work is still going on although handed_ is empty.
    batches.swap(handed_);
    busy_ = true;
    lock.unlock();
    for (auto& b : batches) Commit(b);
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void SqliteAnalyticsSink::Record(const AnalyticsEvent& event) {
  std::string line = event.ToJsonLine();
  line += '\n';
  bool toFile = linesFd_ >= 0 && !linesFailed_;
  if (toFile && !WriteAll(linesFd_, line)) {
    toFile = false;
    linesFailed_ = true;
    Log::Error(Str("analytics: cannot write ", linesPath_, ": ", std::strerror(errno)));
  }
  // With the line file holding the event for good, the spool would only repeat it.
  if (!toFile && spoolFd_ >= 0 && !spoolFailed_) {
    if (WriteAll(spoolFd_, line)) {
      spoolBytes_ += int64_t(line.size());
      // The running total after this line: three lines of 100 bytes leave 100, 200 and then 300,
      // and the last value stands for the frame.
      frame_.spoolEnd = spoolBytes_;
    } else {
      spoolFailed_ = true;
      Log::Error(Str("analytics: cannot write ", spoolPath_, ": ", std::strerror(errno)));
    }
  }
  frame_.lines.push_back(std::move(line));
}

void SqliteAnalyticsSink::BeginFrame() {
  if (frame_.lines.empty() || !worker_.joinable()) {
    // With no worker to take them, the lines are dropped so that they do not pile up in memory.
    if (!worker_.joinable()) frame_ = {};
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handed_.push_back(std::move(frame_));
  }
  // Moving a Batch copies its spoolEnd, so the reset is what brings back -1 for the next frame.
  frame_ = {};
  wake_.notify_one();
}

void SqliteAnalyticsSink::Flush() {
  BeginFrame();
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return handed_.empty() && !busy_; });
}

int64_t SqliteAnalyticsSink::QueuedCount() {
  Flush();
  if (!db_) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  std::string n = db_->QueryText("SELECT COUNT(*) FROM analytics_queue");
  return n.empty() ? 0 : std::stoll(n);
}

}  // namespace eng
